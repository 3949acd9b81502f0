#pragma once
#include <string_view>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"

// Every clip of the game, synthesised when the bank is made. The clips are named after the
// fields of the audio controller that hold them: "tapSound", "scoreSound", "purchaseSound",
// "deathSound", "rewindSound", "scrollSound", "multiplierSound", "multiplierMovementSound",
// "tutWrong" and the music "bgTrack". The bank must outlive every channel playing its clips.
//
// Made with Build::Aside, the clips are synthesised on a thread of their own while the game starts
// (the first sound is wanted when the main scene comes, long after); the first question waits for
// them in the rare case they are not done. The clips are the same either way.
class SoundBank {
public:
    enum class Build { Now, Aside };
    explicit SoundBank(Build build = Build::Now);
    ~SoundBank();
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    // The clip of that exact name, or null.
    const eng::AudioClip* find(std::string_view name) const;
    const std::vector<eng::AudioClip>& clips() const;

private:
    void wait() const;
    std::vector<eng::AudioClip> clips_;  // never resized once made: pointers stay valid
    mutable std::thread builder_;        // joined by the first question
};

// Synthesises every clip of the game into clips (appended).
void buildGameClips(std::vector<eng::AudioClip>& clips);
