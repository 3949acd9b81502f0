#pragma once
#include <cstdint>

namespace eng {

// A value handle into one of the engine's slot tables. Index 0 is never used, so a zeroed handle is
// null; the generation detects a handle whose slot was freed and reused.
struct Handle {
    uint32_t index = 0;
    uint32_t gen = 0;
    constexpr bool isNull() const { return index == 0; }
    constexpr explicit operator bool() const { return index != 0; }
    constexpr bool operator==(const Handle&) const = default;
    constexpr uint64_t packed() const { return (uint64_t(gen) << 32) | index; }
    static constexpr Handle unpack(uint64_t v) { return {uint32_t(v & 0xffffffffu), uint32_t(v >> 32)}; }
};

}  // namespace eng
