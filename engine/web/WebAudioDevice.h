#pragma once
#include <memory>

#include "engine/audio/AudioDevice.h"

namespace eng {

class Mixer;

// The mixer's sound through Web Audio. The page starts the output on the first gesture (browsers
// allow no sound before one); its callback pulls buffers from the mixer on the page's thread,
// between frames. Until then, or when the browser gives no sound at all, the game runs silent and
// the mixer keeps its channels as always.
class WebAudioDevice final : public AudioDevice {
public:
    static constexpr int kMaxFrames = 16384;

    explicit WebAudioDevice(Mixer& mixer);
    ~WebAudioDevice() override;
    WebAudioDevice(const WebAudioDevice&) = delete;
    WebAudioDevice& operator=(const WebAudioDevice&) = delete;

    static WebAudioDevice* current() { return current_; }

    std::string_view name() const override { return "webaudio"; }
    bool audible() const override { return rate_ > 0; }
    int sampleRate() const override { return rate_; }
    int channels() const override { return 2; }

    // From the page: the output started at this rate.
    void started(int rate);
    // From the page: the next frames, interleaved stereo; null before the output started.
    const float* pull(int frames);

private:
    static WebAudioDevice* current_;
    Mixer& mixer_;
    std::unique_ptr<float[]> buffer_;
    int rate_ = 0;
};

}  // namespace eng
