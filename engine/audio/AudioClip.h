#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace eng {

// A sound held in memory: mono 16-bit samples, 44100 per second unless said otherwise. Sixteen
// bits are all a speaker hears and half of what floats would hold. The mixer keeps a pointer to
// the clip while a channel uses it, so a clip must outlive its playing.
struct AudioClip {
    static constexpr int kSampleRate = 44100;
    // Full scale: sample value 32768 would be 1.0 (the largest kept is 32767).
    static constexpr float kFullScale = 32768.0f;

    std::string name;
    std::vector<int16_t> samples;
    int sampleRate = kSampleRate;

    AudioClip() = default;
    // Takes float samples in -1 … 1 (beyond is held at full scale; NaN is silence).
    AudioClip(std::string clipName, const std::vector<float>& data, int rate = kSampleRate)
        : name(std::move(clipName)), samples(data.size()), sampleRate(rate) {
        for (size_t i = 0; i < data.size(); ++i) samples[i] = toSample(data[i]);
    }

    int frames() const { return int(samples.size()); }
    // Sample i as a float in -1 … 1.
    float sample(int i) const { return float(samples[size_t(i)]) / kFullScale; }
    // Length in seconds.
    double length() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0.0; }

    static int16_t toSample(float v) {
        if (!(v == v)) return 0;
        float s = std::round(v * kFullScale);
        return int16_t(std::clamp(s, -32768.0f, 32767.0f));
    }
};

}  // namespace eng
