#include "src/sounds/SoundBank.h"

#include <malloc.h>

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

SoundBank::SoundBank(Build build) {
    if (build == Build::Now) {
        buildGameClips(clips_);
        return;
    }
    builder_ = std::thread([this] {
        buildGameClips(clips_);
        // Making the sounds takes several large float buffers for a moment; the allocator keeps
        // what they freed unless asked to give it back, and it is never needed again.
#ifdef __GLIBC__
        malloc_trim(0);
#endif
    });
}

SoundBank::~SoundBank() { wait(); }

void SoundBank::wait() const {
    if (builder_.joinable()) builder_.join();
}

const std::vector<eng::AudioClip>& SoundBank::clips() const {
    wait();
    return clips_;
}

const eng::AudioClip* SoundBank::find(std::string_view name) const {
    wait();
    for (const eng::AudioClip& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}
