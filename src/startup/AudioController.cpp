#include "src/startup/AudioController.h"

#include <iterator>

#include "engine/audio/AudioChannel.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "src/player/StoredKeys.h"
#include "src/sounds/SoundBank.h"

namespace {
// The effect names the game asks for, each the name of the clip field it plays; the tap sound
// last, as it is also what every other name plays.
struct EffectClip {
    const char* name;
    const eng::AudioClip* AudioController::*field;
};
constexpr EffectClip kEffects[] = {
    {"scoreSound", &AudioController::scoreSound},
    {"deathSound", &AudioController::deathSound},
    {"rewindSound", &AudioController::rewindSound},
    {"scrollSound", &AudioController::scrollSound},
    {"purchaseSound", &AudioController::purchaseSound},
    {"multiplierSound", &AudioController::multiplierSound},
    {"multiplierMovementSound", &AudioController::multiplierMovementSound},
    {"tutWrong", &AudioController::tutWrong},
    {"tapSound", &AudioController::tapSound},
};

const EffectClip& EffectFor(std::string_view effectName) {
    for (const EffectClip& e : kEffects)
        if (effectName == e.name) return e;
    return kEffects[std::size(kEffects) - 1];
}
}  // namespace

const eng::CallTable* AudioController::calls() const {
    static const eng::CallTable table{
        eng::call<&AudioController::PlayEffectByName>("PlayEffect"),   eng::call<&AudioController::ToggleSound>("ToggleSound"),
        eng::call<&AudioController::ToggleSFX>("ToggleSFX"),           eng::call<&AudioController::StopAllSound>("StopAllSound"),
        eng::call<&AudioController::ResumeSound>("ResumeSound"),       eng::call<&AudioController::StopAllSFX>("StopAllSFX"),
        eng::call<&AudioController::ResumeSFX>("ResumeSFX"),           eng::call<&AudioController::MuteAllSound>("MuteAllSound"),
        eng::call<&AudioController::UnMuteAllSound>("UnMuteAllSound"),
    };
    return &table;
}

void AudioController::awake() {
    instance = this;
    TakeClips();
    // The channels are the engine's and live as long as it does, so they are there from the
    // start: an effect asked for before the first frame plays instead of finding no channel.
    BindChannels();
}

void AudioController::start() { SetUpMusic(); }

void AudioController::onDestroy() {
    if (instance != this) return;  // a newer controller has the channels now
    instance = nullptr;
    // The sound goes with its controller, as the scene that held it goes.
    for (eng::AudioChannel* ch : audioSources) ch->stop();
    if (bgSource) bgSource->stop();
}

void AudioController::BindChannels() {
    eng::Mixer& mixer = gameObject().engine().audio();
    audioSources.clear();
    audioSources.reserve(MAX_EFFECT_CHANNELS);
    for (int i = 0; i < MAX_EFFECT_CHANNELS; ++i)
        if (eng::AudioChannel* ch = mixer.effect(i)) audioSources.push_back(ch);
    bgSource = &mixer.music();
}

void AudioController::TakeClips() {
    if (!soundBank) return;
    // Clips set on the controller beforehand stay; the others come from the bank by field name.
    for (const EffectClip& e : kEffects)
        if (!(this->*e.field)) this->*e.field = soundBank->find(e.name);
    if (!bgTrack) bgTrack = soundBank->find("bgTrack");
}

void AudioController::SetUpMusic() {
    if (bgSource) bgSource->stop();  // playing or paused by an earlier controller
    // Both stored switches hold whether or not music is wanted at all.
    const bool musicOff = StoredKeys::ReadInt(StoredKeys::KEY_SoundOff) != 0;
    if (musicOff) isEffectsEnabled = false;
    if (StoredKeys::ReadInt(StoredKeys::KEY_SFXOff) != 0) isSFXEnabled = false;
    if (!isMusicEnabled || !bgSource) return;
    // With the music off the track waits on its channel for the switch to start it.
    bgSource->setClip(bgTrack);
    bgSource->setVolume(kMusicVolume);
    bgSource->setPitch(1);
    bgSource->setLoop(true);
    if (!musicOff) bgSource->play();
}

void AudioController::PlayEffect(std::string_view effectName, float volume) {
    if (!isSFXEnabled) return;
    eng::AudioChannel* ch = GetFreeAudioSource();
    if (!ch) return;  // all five busy: the effect is dropped
    // The channel keeps the volume within 0..1: "multiplierSound" asks for 10 and plays at 1.
    ch->play(ClipFor(effectName), volume, ch->pitch(), false);
}

void AudioController::PlayEffectByName(std::string_view effectName) { PlayEffect(effectName, 1.0f); }

eng::AudioChannel* AudioController::GetFreeAudioSource() {
    for (eng::AudioChannel* ch : audioSources)
        if (!ch->isPlaying()) return ch;
    return nullptr;
}

const char* AudioController::ClipNameFor(std::string_view effectName) { return EffectFor(effectName).name; }

const eng::AudioClip* AudioController::ClipFor(std::string_view effectName) const { return this->*EffectFor(effectName).field; }

void AudioController::ToggleSound() {
    bool wasOn = isEffectsEnabled;
    isEffectsEnabled = !isEffectsEnabled;
    if (wasOn) StopAllSound();
    else ResumeSound();
}

void AudioController::ToggleSFX() {
    bool wasOn = isSFXEnabled;
    isSFXEnabled = !isSFXEnabled;
    if (wasOn) StopAllSFX();
    else ResumeSFX();
}

void AudioController::StopAllSound() {
    for (eng::AudioChannel* ch : audioSources)
        if (ch->isPlaying()) ch->stop();
    if (bgSource) bgSource->pause();
    StoredKeys::Write(StoredKeys::KEY_SoundOff, 1);
}

void AudioController::ResumeSound() {
    if (bgSource) {
        // Back where it was paused; a track that never started (stored off at launch) starts.
        if (bgSource->isPaused()) bgSource->unpause();
        else if (!bgSource->isPlaying()) bgSource->play();
    }
    StoredKeys::Write(StoredKeys::KEY_SoundOff, 0);
}

void AudioController::StopAllSFX() {
    for (eng::AudioChannel* ch : audioSources)
        if (ch->isPlaying()) ch->stop();
    StoredKeys::Write(StoredKeys::KEY_SFXOff, 1);
}

void AudioController::ResumeSFX() { StoredKeys::Write(StoredKeys::KEY_SFXOff, 0); }

void AudioController::SetMuteAll(bool mute) {
    for (eng::AudioChannel* ch : audioSources) ch->setMute(mute);
    if (bgSource) bgSource->setMute(mute);
}

void AudioController::UnMuteAllSound() { SetMuteAll(false); }

void AudioController::MuteAllSound() { SetMuteAll(true); }

void AudioController::UpdateBGPitch(float pitch, bool relative) {
    if (!bgSource) return;
    bgSource->setPitch(relative ? bgSource->pitch() + pitch : pitch);
}
