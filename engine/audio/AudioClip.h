#pragma once
#include <string>
#include <utility>
#include <vector>

namespace eng {

// A sound held in memory: mono float samples, 44100 per second unless said otherwise. The mixer
// keeps a pointer to the clip while a channel uses it, so a clip must outlive its playing.
struct AudioClip {
    static constexpr int kSampleRate = 44100;

    std::string name;
    std::vector<float> samples;
    int sampleRate = kSampleRate;

    AudioClip() = default;
    AudioClip(std::string clipName, std::vector<float> data, int rate = kSampleRate)
        : name(std::move(clipName)), samples(std::move(data)), sampleRate(rate) {}

    int frames() const { return int(samples.size()); }
    // Length in seconds.
    double length() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0.0; }
};

}  // namespace eng
