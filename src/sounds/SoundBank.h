#pragma once
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

// Every clip of the game, synthesised when the bank is made. The clips are named after the
// fields of the audio controller that hold them: "tapSound", "scoreSound", "purchaseSound",
// "deathSound", "rewindSound", "scrollSound", "multiplierSound", "multiplierMovementSound",
// "tutWrong" and the music "bgTrack". The bank must outlive every channel playing its clips.
class SoundBank {
public:
    SoundBank();
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    // The clip of that exact name, or null.
    const eng::AudioClip* find(std::string_view name) const;
    const std::vector<eng::AudioClip>& clips() const { return clips_; }

private:
    std::vector<eng::AudioClip> clips_;  // never resized after construction: pointers stay valid
};

// Synthesises every clip of the game into clips (appended).
void buildGameClips(std::vector<eng::AudioClip>& clips);
