/*
 * Synthesises the clips once, as the bank is constructed, then finds them by a linear search over
 * their names.
 */
#include "src/sounds/SoundBank.h"

#include "src/sounds/EffectSounds.h"
#include "src/sounds/MusicLoop.h"

void buildGameClips(std::vector<eng::AudioClip>& clips) {
    // Room for the ten clips below, so no push moves the earlier ones.
    clips.reserve(clips.size() + 10);
    clips.push_back(sounds::makeTapSound());
    clips.push_back(sounds::makeScoreSound());
    clips.push_back(sounds::makePurchaseSound());
    clips.push_back(sounds::makeDeathSound());
    clips.push_back(sounds::makeRewindSound());
    clips.push_back(sounds::makeScrollSound());
    clips.push_back(sounds::makeMultiplierSound());
    clips.push_back(sounds::makeMultiplierMovementSound());
    clips.push_back(sounds::makeTutWrong());
    clips.push_back(sounds::makeMusicLoop());
}

SoundBank::SoundBank() { buildGameClips(clips_); }

const eng::AudioClip* SoundBank::find(std::string_view name) const {
    // By reference: the address returned must be the stored clip's, not a copy's.
    for (const eng::AudioClip& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}
