/*
 * Applies the game's commands to a channel's state and hands the result to the mixer. A command
 * changes state_ first and publishes last, so the audio thread gets the whole change in one copy.
 * advance() moves the position by frame time and publishes nothing itself, since Mixer::advance()
 * copies all the channels' states together afterwards.
 */
#include "engine/audio/AudioChannel.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"

namespace eng {

namespace {

// A NaN from a broken tween must not reach the audio thread.
float clampOr(float v, float lo, float hi, float fallback) {
    if (std::isnan(v)) return fallback;
    return std::clamp(v, lo, hi);
}

bool usable(const AudioClip* clip) { return clip && clip->frames() > 0 && clip->sampleRate > 0; }

}  // namespace

void AudioChannel::play(const AudioClip* clip, float volume, float pitch, bool loop) {
    state_.clip = clip;
    state_.volume = clampOr(volume, 0, 1, 0);
    state_.pitch = clampOr(pitch, 0, kMaxPitch, 1);
    state_.loop = loop;
    play();
}

void AudioChannel::play() {
    // The renderer sets up its cursor afresh when it sees a new number, so even the same clip
    // replayed midway starts over.
    ++state_.generation;
    state_.pos = 0;
    state_.paused = false;
    state_.finished = false;
    state_.playing = usable(state_.clip);
    publish();
}

void AudioChannel::stop() {
    // A clip that ended by itself still passes here while finished is set, so stopping it also
    // ends the tail the audio thread may be playing out.
    if (!state_.playing && !state_.finished && state_.pos == 0) return;
    state_.playing = false;
    state_.paused = false;
    state_.finished = false;
    state_.pos = 0;
    publish();
}

void AudioChannel::pause() {
    if (!state_.playing || state_.paused) return;
    state_.paused = true;
    publish();
}

void AudioChannel::unpause() {
    if (!state_.paused) return;
    state_.paused = false;
    publish();
}

void AudioChannel::setClip(const AudioClip* clip) {
    if (clip == state_.clip) return;
    state_.clip = clip;
    state_.playing = false;
    state_.paused = false;
    state_.finished = false;
    state_.pos = 0;
    ++state_.generation;
    publish();
}

void AudioChannel::setVolume(float volume) {
    state_.volume = clampOr(volume, 0, 1, 0);
    publish();
}

void AudioChannel::setPitch(float pitch) {
    // NaN keeps the current pitch here, whereas a NaN volume becomes silence.
    state_.pitch = clampOr(pitch, 0, kMaxPitch, state_.pitch);
    publish();
}

void AudioChannel::setLoop(bool loop) {
    state_.loop = loop;
    publish();
}

void AudioChannel::setMute(bool mute) {
    state_.muted = mute;
    publish();
}

void AudioChannel::readPitch(void* channel, float* out) {
    out[0] = channel ? static_cast<AudioChannel*>(channel)->pitch() : 0.0f;
}

void AudioChannel::writePitch(void* channel, const float* in) {
    if (channel) static_cast<AudioChannel*>(channel)->setPitch(in[0]);
}

double AudioChannel::time() const { return usable(state_.clip) ? state_.pos / state_.clip->sampleRate : 0.0; }

void AudioChannel::advance(double seconds) {
    // The audio thread may lag the game by a frame; past that an ended clip is over for it too.
    if (state_.finished && ++finishedAge_ > 2) state_.finished = false;
    if (!state_.playing || state_.paused || !usable(state_.clip)) return;
    const double frames = state_.clip->frames();
    state_.pos += seconds * state_.clip->sampleRate * state_.pitch;
    // A hair of slack so that a clip of exactly n frames ends after n frames' worth of steps.
    if (state_.pos < frames - 1e-6) return;
    if (state_.loop) {
        // Keeps the overshoot so the loop stays in time: position 2300 in a 1000-frame clip
        // becomes 300.
        state_.pos = std::fmod(state_.pos, frames);
        // The slack above also lets in a position a hair short of the end, which fmod leaves as it
        // is; that counts as the start.
        if (state_.pos > frames - 1e-6) state_.pos = 0;
    } else {
        state_.playing = false;
        state_.finished = true;
        // The finished flag lasts through two more advances and is cleared by the third.
        finishedAge_ = 0;
        state_.pos = 0;
    }
}

void AudioChannel::publish() {
    if (mixer_) mixer_->publish(index_, state_);
}

}  // namespace eng
