#pragma once
#include <cstdint>

namespace eng {

// Refers to one tween. The index starts at one so that zero can stand for none; the
// generation tells a handle of a finished tween from the one that reuses its slot.
struct TweenHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    constexpr bool isNull() const { return index == 0; }
    constexpr bool operator==(const TweenHandle&) const = default;
};

}  // namespace eng
