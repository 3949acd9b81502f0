#pragma once
#include <cstdint>

namespace eng {

struct AudioClip;

// What one channel is doing, as the game set it. The mixer hands copies of it to the audio thread.
struct ChannelState {
    const AudioClip* clip = nullptr;
    double pos = 0;           // in frames of the clip, fractional
    float volume = 1;         // 0..1
    float pitch = 1;          // 0..kMaxPitch; 1 plays at the clip's rate
    uint32_t generation = 0;  // bumped whenever the channel starts over or changes clip
    bool loop = false;
    bool playing = false;   // started and not yet ended or stopped
    bool paused = false;    // paused by the channel's own pause
    bool finished = false;  // reached its end in the last frame or two: the sound may play out
    bool muted = false;
};

}  // namespace eng
