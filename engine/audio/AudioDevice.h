#pragma once
#include <functional>
#include <memory>
#include <string_view>

namespace eng {

class Mixer;

// Where the mixer's sound goes. A device only pulls samples; the channels keep their state in
// the mixer, so the game behaves the same with any device or none.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual std::string_view name() const = 0;
    // True when samples really reach a sound card.
    virtual bool audible() const = 0;
    virtual int sampleRate() const = 0;
    virtual int channels() const = 0;
};

// Opens the system's sound device pulling from the mixer; with mute set, or when no device can
// be opened, a silent one. Either way one line says what came of it, to the given sink or else
// to the engine's log. The mixer must outlive the device.
std::unique_ptr<AudioDevice> openAudioDevice(Mixer& mixer, bool mute, const std::function<void(std::string_view)>& sink = {});

}  // namespace eng
