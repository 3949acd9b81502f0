#pragma once
#include <cstdint>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace eng {

// The system's sound output through SDL2. SDL's audio thread calls back into Mixer::mix for every
// buffer. Only the audio subsystem of SDL is started here, and stopped again on close.
class SdlAudioDevice final : public AudioDevice {
public:
    // Tries to open the default output; see isOpen() and error().
    explicit SdlAudioDevice(Mixer& mixer, int bufferFrames = 512);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool isOpen() const { return device_ != 0; }
    const std::string& error() const { return error_; }
    // The SDL driver in use ("pulseaudio", "alsa", "dummy", ...).
    const std::string& driver() const { return driver_; }

    std::string_view name() const override { return "sdl"; }
    bool audible() const override { return isOpen() && driver_ != "dummy" && driver_ != "disk"; }
    int sampleRate() const override { return rate_; }
    int channels() const override { return channels_; }

    // What SDL's callback needs; fixed while the device is open.
    struct PullTarget {
        Mixer* mixer = nullptr;
        int channels = 2;
    };

private:
    void close();

    PullTarget target_;
    uint32_t device_ = 0;
    bool subsystem_ = false;
    int rate_ = 0;
    int channels_ = 0;
    std::string error_;
    std::string driver_;
};

}  // namespace eng
