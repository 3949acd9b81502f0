#pragma once
#include <cstddef>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace sounds {

// Samples being synthesised. A looping buffer wraps: whatever runs past its end goes on at its
// start, so a note ringing over the loop point rings into the first bar, and the seam is silent.
struct SoundBuffer {
    std::vector<float> samples;
    double rate = eng::AudioClip::kSampleRate;
    bool wrap = false;

    static SoundBuffer ofLength(double seconds, double rate = eng::AudioClip::kSampleRate, bool wrap = false) {
        SoundBuffer b;
        b.rate = rate;
        b.wrap = wrap;
        b.samples.assign(seconds > 0 ? std::size_t(seconds * rate + 0.5) : 0, 0.0f);
        return b;
    }
    double seconds() const { return double(samples.size()) / rate; }
};

}  // namespace sounds
