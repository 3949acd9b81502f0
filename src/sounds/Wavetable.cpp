/*
 * Sums multiples of one shared sine into a single cycle, scales its peak to 1 and closes it for
 * interpolated reads.
 */
#include "src/sounds/Wavetable.h"
#include "engine/core/DetMath.h"

#include <algorithm>
#include <cmath>

namespace sounds {

Wavetable Wavetable::harmonics(std::initializer_list<float> amps) {
    Wavetable w;
    w.table_.assign(kSize + 1, 0.0f);
    // Harmonic k of the sine is the sine read k times as fast.
    static const std::vector<float> base = [] {
        std::vector<float> s(kSize);
        const double turn = 2.0 * 3.14159265358979323846 / kSize;
        for (int i = 0; i < kSize; ++i) s[size_t(i)] = float(eng::math::sin(turn * i));
        return s;
    }();
    unsigned k = 1;
    for (float a : amps) {
        // The mask wraps the read, so kSize must be a power of two: harmonic 3 at i = 1000 reads
        // entry 3000 - 2048 = 952.
        if (a != 0)
            for (unsigned i = 0; i < unsigned(kSize); ++i) w.table_[i] += a * base[(i * k) & (kSize - 1)];
        ++k;
    }
    float peak = 0;
    for (int i = 0; i < kSize; ++i) peak = std::max(peak, std::abs(w.table_[i]));
    if (peak > 0)
        for (float& v : w.table_) v /= peak;
    // Copied after the scaling, as at() blends the cycle's last sample towards this entry.
    w.table_[kSize] = w.table_[0];
    return w;
}

}  // namespace sounds
