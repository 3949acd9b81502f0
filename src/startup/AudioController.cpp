#include "src/startup/AudioController.h"

#include "engine/core/Math.h"
#include "src/player/StoredKeys.h"

void AudioController::awake() {
    instance = this;
    lastEffects.reserve(kKeptEffects);
}

void AudioController::start() {
    if (StoredKeys::ReadInt(StoredKeys::KEY_SoundOff) != 0) isEffectsEnabled = false;
    if (StoredKeys::ReadInt(StoredKeys::KEY_SFXOff) != 0) isSFXEnabled = false;
}

void AudioController::onDestroy() {
    if (instance == this) instance = nullptr;
}

void AudioController::PlayEffect(const std::string& effectName, float volume) {
    if (!isSFXEnabled) return;
    if (lastEffects.size() >= kKeptEffects) lastEffects.erase(lastEffects.begin());
    // A channel's volume stops at 1 ("multiplierSound" asks for 10).
    lastEffects.push_back({effectName, ClipFor(effectName), eng::clamp01(volume)});
}

const char* AudioController::ClipFor(const std::string& effectName) {
    static const char* const kClips[] = {"scoreSound",      "deathSound",     "rewindSound",
                                         "scrollSound",     "purchaseSound",  "multiplierSound",
                                         "multiplierMovementSound", "tutWrong", "tapSound"};
    for (const char* c : kClips)
        if (effectName == c) return c;
    return "tapSound";
}

void AudioController::UnMuteAllSound() {
    muted = false;
}

void AudioController::MuteAllSound() {
    muted = true;
}
