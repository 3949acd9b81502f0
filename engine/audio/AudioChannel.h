#pragma once
#include "engine/audio/ChannelState.h"

namespace eng {

class Mixer;

// One voice of the mixer: the music channel or one effect channel. Channels live inside their
// mixer for its whole life and keep their address, so the game and the tweens may hold pointers
// to them. All calls come from the game thread; the state changes at once, and the audio thread
// picks it up at its next buffer.
class AudioChannel {
public:
    static constexpr float kMaxPitch = 3.0f;

    AudioChannel(const AudioChannel&) = delete;
    AudioChannel& operator=(const AudioChannel&) = delete;

    // Puts the clip on the channel and plays it from the start. A missing or empty clip leaves
    // the channel idle.
    void play(const AudioClip* clip, float volume = 1, float pitch = 1, bool loop = false);
    // Plays the channel's clip from the start with the settings it has.
    void play();
    void stop();
    // Pausing keeps the position; a paused channel is not playing, so the pool may reuse it.
    void pause();
    void unpause();

    // Started and neither ended, stopped nor paused. A channel at pitch 0 stands still and is
    // still playing.
    bool isPlaying() const { return state_.playing && !state_.paused; }
    bool isPaused() const { return state_.playing && state_.paused; }

    // Changing the clip stops the channel.
    void setClip(const AudioClip* clip);
    const AudioClip* clip() const { return state_.clip; }
    // Clamped to 0..1; asking for 10 plays at 1.
    void setVolume(float volume);
    float volume() const { return state_.volume; }
    // Rate factor: 0.5 plays an octave down and lasts twice as long. Clamped to 0..kMaxPitch.
    void setPitch(float pitch);
    float pitch() const { return state_.pitch; }
    void setLoop(bool loop);
    bool loop() const { return state_.loop; }
    void setMute(bool mute);
    bool mute() const { return state_.muted; }

    // The pitch as a tween property, in the form of TweenBinding::fast (obj is the channel):
    // the death effect tweens the music down to 0 and back. A null channel reads 0, writes nothing.
    static void readPitch(void* channel, float* out);
    static void writePitch(void* channel, const float* in);

    // Seconds into the clip.
    double time() const;
    // 0 is the music channel, 1..n the effect channels in creation order.
    int index() const { return index_; }
    const ChannelState& state() const { return state_; }

private:
    friend class Mixer;
    AudioChannel() = default;

    void publish();
    void advance(double seconds);

    Mixer* mixer_ = nullptr;
    int index_ = 0;
    int finishedAge_ = 0;  // advances since the clip ended by itself
    ChannelState state_;
};

}  // namespace eng
