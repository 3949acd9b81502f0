#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "src/characters/Character0.h"
#include "src/modes/RingList.h"
#include "src/modes/RingModeOf.h"
#include "src/rings/Ring.h"

class LevelController0;
extern template class ClosingRingsOf<LevelController0, Ring, Character0>;
extern template class RingModeOf<LevelController0, Ring, Character0>;

// The classic mode (mode 0): rings of three to five colours spawn at a steady rate and shrink
// toward the ball; the piece that touches the ball must have the ball's colour. Every ring mode
// shares its rules (RingModeOf); what is the classic mode's own is the spawn timer, the ball's
// speed steps and the tutorial's rings: in the tutorial a miss costs nothing but a shake.
class LevelController0 : public RingModeOf<LevelController0, Ring, Character0> {
public:
    eng::ObjectRef ringTemplate_4;
    eng::ObjectRef ringTemplate_5;
    eng::ObjectRef ringTemplate_6;  // used with 3 colours (and 6 bonus slots)
    std::vector<eng::Color> colorPaletteNew;
    eng::Ref<Character0> _character0;
    double StartTime = 0;
    double CurrentTime = 0;
    float Duration = 1.6f;
    bool StartSpawn = false;

    static constexpr float kSpeedStep = -0.015f;
    static constexpr float kTutorialSpawnSeconds = 1.6f;
    static constexpr bool kManualScale = true;

    const char* typeName() const override { return "LevelController0"; }
    const eng::CallTable* calls() const override;
    void onCloned(const eng::CloneMap& m) override;
    void update() override;

    // The contract, where the classic mode has its own say.
    void GameStart() override;
    void UpdateScore(int scoreOffset, eng::Color color) override;
    void CleanUp() override;

    void SpawnRing();
    void TutorialRingSpawning();
    void UpdateCurrentRingAfterTutorialSuccessfull();
    void PauseRingMovement();
    void ResumeRingMovement();
    void SpeedIncreaser() override;
    void SpeedReset() override;

    const eng::ObjectRef& TemplateFor(int colors) const {
        return ringlist::ForColors(colors, ringTemplate_4, ringTemplate_5, ringTemplate_6);
    }
    std::vector<eng::Color>& Palette() { return colorPaletteNew; }
    const std::vector<eng::Color>& Palette() const { return colorPaletteNew; }

    bool GetStartSpawn() const override { return StartSpawn; }

private:
    friend Core;
    friend Core::Closing;
    // The tutorial's hand: the ring shows the colour the ball is given, and a miss only shakes.
    void OnMatch(eng::Color color);
    void OnMiss();
    void OnFrontColorChosen(Ring& front, eng::Color color);
    void OnDeath();
    // Spawning without the input test (the spawn timer's own path).
    void Spawn();
};
