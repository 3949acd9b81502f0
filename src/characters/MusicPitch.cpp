/*
 * Tweens the pitch of the AudioController's music source or, when there is no controller or it has
 * no source, of the engine's own music channel, through that channel's pitch accessors.
 */
#include "src/characters/MusicPitch.h"

#include "engine/audio/AudioChannel.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "src/startup/AudioController.h"

void TweenMusicPitch(eng::Engine& e, float to, float seconds) {
    AudioController* audio = AudioController::instance;
    eng::AudioChannel* music = audio && audio->bgSource ? audio->bgSource : &e.audio().music();
    auto binding = eng::TweenBinding::fast(1, music, &eng::AudioChannel::readPitch, &eng::AudioChannel::writePitch);
    eng::startTween(0, binding, eng::TweenValue(to), seconds, {});
}
