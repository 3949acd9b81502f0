#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

// Plays the effects by name and keeps the music and effects switches. For now it records what it
// is asked to play; the channels on the engine's mixer come with the audio work.
class AudioController : public eng::ComponentOf<AudioController> {
public:
    static inline AudioController* instance = nullptr;
    static constexpr int MAX_EFFECT_CHANNELS = 5;

    bool isMusicEnabled = true;
    bool isEffectsEnabled = true;  // the music switch of the settings menu
    bool isSFXEnabled = true;      // the effects switch

    struct Effect {
        std::string name;  // as asked for
        std::string clip;  // the clip that name plays
        float volume = 0;
    };
    static constexpr size_t kKeptEffects = 16;
    std::vector<Effect> lastEffects;  // the latest effects asked for, oldest first
    bool muted = false;

    const char* typeName() const override { return "AudioController"; }
    void awake() override;
    void start() override;
    void onDestroy() override;

    void PlayEffect(const std::string& effectName, float volume);
    // The clip of an effect name; any name not in the list plays the tap sound.
    static const char* ClipFor(const std::string& effectName);
    void UnMuteAllSound();
    void MuteAllSound();
};
