#pragma once
#include <cstdint>

namespace sounds {

// White noise from a fixed-seed generator of its own: the clips come out the same on every start,
// and synthesising them draws nothing from the game's random generator.
class Noise {
public:
    explicit Noise(uint32_t seed = 0x2545f491u) : state_(seed ? seed : 1u) {}

    // Uniform in -1..1.
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return float(int32_t(state_)) * (1.0f / 2147483648.0f);
    }

private:
    uint32_t state_;
};

}  // namespace sounds
