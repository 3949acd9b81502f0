#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

namespace eng {

// No sound card: headless runs, --mute, or a machine without sound. Nothing pulls from the mixer,
// which still keeps every channel's state on the frame clock.
class NullAudioDevice final : public AudioDevice {
public:
    std::string_view name() const override { return "null"; }
    bool audible() const override { return false; }
    int sampleRate() const override { return AudioClip::kSampleRate; }
    int channels() const override { return 2; }
};

}  // namespace eng
