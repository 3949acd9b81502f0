#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace eng {

// The game's one random generator: PCG32 (XSH-RR output of a 64-bit LCG). Only integer
// arithmetic and exactly rounded float steps, so a seed gives the same draws on every platform
// and standard library (the std distributions differ between libraries, so none is used).
class Random {
public:
    Random() { seed(0); }
    explicit Random(std::uint64_t s) { seed(s); }

    void seed(std::uint64_t s) {
        state_ = 0;
        nextU32();
        state_ += s;
        nextU32();
    }

    std::uint32_t nextU32() {
        std::uint64_t old = state_;
        state_ = old * kMultiplier + kIncrement;
        auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        auto rot = static_cast<std::uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }

    // An int in [minInclusive, maxExclusive), without modulo bias. An empty range gives min.
    int range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
        // Lemire's multiply-and-reject.
        std::uint64_t m = std::uint64_t{nextU32()} * span;
        auto low = static_cast<std::uint32_t>(m);
        if (low < span) {
            std::uint32_t threshold = (0u - span) % span;
            while (low < threshold) {
                m = std::uint64_t{nextU32()} * span;
                low = static_cast<std::uint32_t>(m);
            }
        }
        return static_cast<int>(minInclusive + static_cast<std::int64_t>(m >> 32));
    }

    // A float between min and max, both included (either order).
    float range(float min, float maxInclusive) {
        float v = min + (maxInclusive - min) * value();
        float lo = min < maxInclusive ? min : maxInclusive;
        float hi = min < maxInclusive ? maxInclusive : min;
        return v < lo ? lo : (v > hi ? hi : v);
    }

    // A float in [0, 1], both ends included, in steps of 1/(2^24 - 1).
    float value() { return static_cast<float>(static_cast<double>(nextU32() >> 8) / 16777215.0); }

    // A point inside the circle of radius 1 (edge included), by rejection from the square.
    Vec2 insideUnitCircle() {
        for (;;) {
            float x = range(-1.0f, 1.0f);
            float y = range(-1.0f, 1.0f);
            // In double the squares are exact, so the test cannot depend on fused multiply-add.
            if (double(x) * x + double(y) * y <= 1.0) return {x, y};
        }
    }

private:
    static constexpr std::uint64_t kMultiplier = 6364136223846793005ull;
    static constexpr std::uint64_t kIncrement = 1442695040888963407ull;
    std::uint64_t state_ = 0;
};

}  // namespace eng
