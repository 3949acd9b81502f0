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
    // A soft sound made at half the rate can keep just that: then `samples` holds the points of a
    // cubic B-spline at half of sampleRate (wrapping round at the ends, as a loop does), and every
    // frame is made from four of them as it is read. The frames are those of the spline drawn out
    // to the full rate beforehand, in half the memory.
    bool halfRateSpline = false;

    AudioClip() = default;
    // Takes float samples in -1 … 1 (beyond is held at full scale; NaN is silence).
    AudioClip(std::string clipName, const std::vector<float>& data, int rate = kSampleRate)
        : name(std::move(clipName)), samples(data.size()), sampleRate(rate) {
        for (size_t i = 0; i < data.size(); ++i) samples[i] = toSample(data[i]);
    }
    // The spline through `points` (at half of rate), read at rate.
    static AudioClip halfRate(std::string clipName, const std::vector<float>& points, int rate) {
        AudioClip c(std::move(clipName), points, rate);
        c.halfRateSpline = true;
        return c;
    }

    int frames() const { return int(samples.size()) * (halfRateSpline ? 2 : 1); }
    // Sample i as a float in -1 … 1.
    float sample(int i) const {
        if (!halfRateSpline) return float(samples[size_t(i)]) / kFullScale;
        const int n = int(samples.size()), k = i >> 1;
        auto at = [&](int j) { return float(samples[size_t(j < 0 ? j + n : j >= n ? j - n : j)]); };
        const float p0 = at(k - 1), p1 = float(samples[size_t(k)]), p2 = at(k + 1);
        // The B-spline's weights at t = 0 and t = 1/2.
        if ((i & 1) == 0) return (p0 + 4 * p1 + p2) / (6 * kFullScale);
        return (p0 + 23 * (p1 + p2) + at(k + 2)) / (48 * kFullScale);
    }
    // Length in seconds.
    double length() const { return sampleRate > 0 ? double(frames()) / sampleRate : 0.0; }

    static int16_t toSample(float v) {
        if (!(v == v)) return 0;
        float s = std::round(v * kFullScale);
        return int16_t(std::clamp(s, -32768.0f, 32767.0f));
    }
};

}  // namespace eng
