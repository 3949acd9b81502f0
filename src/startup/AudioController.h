#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace eng {
class AudioChannel;
struct AudioClip;
}  // namespace eng
class SoundBank;

// Plays the background music on the mixer's music channel and the effects by name on its pool of
// five effect channels, and keeps the music and effects switches of the settings menu in the
// stored "KEY_SoundOff" and "KEY_SFXOff".
class AudioController : public eng::ComponentOf<AudioController> {
public:
    static inline AudioController* instance = nullptr;
    // The game's clips, made once by the app before the main scene and kept for its whole life.
    // A controller created with none (a test without sounds) plays nothing and breaks nothing.
    static inline const SoundBank* soundBank = nullptr;
    static constexpr int MAX_EFFECT_CHANNELS = 5;
    static constexpr float kMusicVolume = 0.35f;

    bool isMusicEnabled = true;
    bool isEffectsEnabled = true;  // the music switch of the settings menu: music on
    bool isSFXEnabled = true;      // the effects switch: effects on

    std::vector<eng::AudioChannel*> audioSources;  // the effect channels, in creation order
    eng::AudioChannel* bgSource = nullptr;         // the music channel

    const eng::AudioClip* tapSound = nullptr;
    const eng::AudioClip* scoreSound = nullptr;
    const eng::AudioClip* purchaseSound = nullptr;
    const eng::AudioClip* deathSound = nullptr;
    const eng::AudioClip* rewindSound = nullptr;
    const eng::AudioClip* scrollSound = nullptr;
    const eng::AudioClip* multiplierSound = nullptr;
    const eng::AudioClip* multiplierMovementSound = nullptr;
    const eng::AudioClip* tutWrong = nullptr;
    const eng::AudioClip* bgTrack = nullptr;

    const char* typeName() const override { return "AudioController"; }
    const eng::CallTable* calls() const override;
    void awake() override;
    void start() override;
    void onDestroy() override;

    // Takes the name as a view: asking for an effect allocates nothing.
    void PlayEffect(std::string_view effectName, float volume);
    void ToggleSound();
    void ToggleSFX();
    void StopAllSound();
    void ResumeSound();
    void StopAllSFX();
    void ResumeSFX();
    // The first idle effect channel, in creation order, or null when all are busy.
    eng::AudioChannel* GetFreeAudioSource();
    void UnMuteAllSound();
    void MuteAllSound();
    void UpdateBGPitch(float pitch, bool relative);

    // The clip that an effect name plays: the exact, case-sensitive name, any other the tap sound.
    const eng::AudioClip* ClipFor(std::string_view effectName) const;
    // The name of that clip's field ("tapSound" for every name not in the list).
    static const char* ClipNameFor(std::string_view effectName);

private:
    void BindChannels();
    void TakeClips();
    void SetUpMusic();
    void SetMuteAll(bool mute);
    // By name (one argument only): the effect at full volume, as a script or a button asks for it.
    void PlayEffectByName(std::string_view effectName);
};
