#pragma once
#include <cstdint>

namespace eng {

// A handle to a collider in a ContactWorld. The generation changes when the collider is
// removed, so a stale id is recognised and ignored rather than reaching a reused slot.
struct ColliderId {
    uint32_t index = 0;  // slot + 1, so that zero is the null id
    uint32_t generation = 0;

    constexpr bool isNull() const { return index == 0; }
    constexpr bool operator==(const ColliderId&) const = default;
};

}  // namespace eng
