#pragma once
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace sounds {

// One cycle of a waveform, read with a 32-bit phase (a full turn is 2^32). Lookups are what keep
// synthesising the clips at start-up down to a few milliseconds.
class Wavetable {
public:
    static constexpr int kBits = 11;
    static constexpr int kSize = 1 << kBits;

    // A sum of harmonics: amps[k] is the amplitude of harmonic k + 1. Peak scaled to 1.
    static Wavetable harmonics(std::initializer_list<float> amps);
    static Wavetable sine() { return harmonics({1.0f}); }

    float at(uint32_t phase) const {
        uint32_t i = phase >> (32 - kBits);
        float frac = float(phase & ((1u << (32 - kBits)) - 1)) * (1.0f / float(1u << (32 - kBits)));
        return table_[i] + (table_[i + 1] - table_[i]) * frac;
    }

    // Phase step per sample for a frequency at a sample rate.
    static uint32_t step(double hz, double rate) {
        double turns = hz / rate;
        turns -= double(int64_t(turns));
        return uint32_t(int64_t(turns * 4294967296.0));
    }

private:
    std::vector<float> table_;  // kSize + 1 entries, the last repeating the first
};

}  // namespace sounds
