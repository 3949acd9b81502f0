#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "src/characters/Character0.h"
#include "src/modes/LevelBase.h"
#include "src/modes/RingRules.h"
#include "src/rings/Ring.h"

class GameController;

// The classic mode (mode 0): rings of three to five colours spawn at a steady rate and shrink
// toward the ball; the piece that touches the ball must have the ball's colour. Keeps the live
// rings, resolves contacts, counts the score steps that bring rainbow rings and more colours,
// raises the multiplier and runs the death sequence.
class LevelController0 : public LevelOf<LevelController0> {
public:
    using Ring_Type = RingBase::Ring_Type;

    eng::Ref<Character0> character;
    eng::ObjectRef ringTemplate_rainbow;
    eng::ObjectRef ringTemplate_4;
    eng::ObjectRef ringTemplate_5;
    eng::ObjectRef ringTemplate_6;  // used with 3 colours (and 6 bonus slots)
    eng::Ref<GameController> gameController;
    std::vector<eng::Color> colorPaletteNew;
    // gameEnd is LevelBase's.
    std::vector<eng::Ref<Ring>> ringsList;  // live rings, front (oldest) first
    int maxColorsInRing = 3;
    bool firstRing = true;
    int levelNumber = 0;
    int scoreMultiplier = 1;
    int scoreStep = 1;
    eng::Ref<Character0> _character0;
    double StartTime = 0;
    double CurrentTime = 0;
    float Duration = 1.6f;
    bool StartSpawn = false;

    static constexpr float kSpeedStep = -0.015f;
    static constexpr float kTutorialSpawnSeconds = 1.6f;
    static constexpr float kEndingDelay = 1.3f;
    static constexpr float kReverseAnimDelay = 1.0f;
    static constexpr float kColorRetrySeconds = 0.1f;
    static constexpr int kMaxColorDraws = rules::kMaxColorDraws;

    const char* typeName() const override { return "LevelController0"; }
    const eng::CallTable* calls() const override;
    void onCloned(const eng::CloneMap& m) override;
    void start() override;
    void update() override;

    // The contract.
    void GameStart() override;
    void UpdateScore(int scoreOffset, eng::Color color) override;
    void GameEnd() override;
    void CharCollision(RingPiece& rp, eng::Color charColor) override;
    void UpdateCharSprite(std::string charName) override;
    void Reset() override;
    void UpdateCharColor() override;
    void CleanUp() override;

    void SpawnRing();
    bool SpawnSpecialRing();
    void SpawnRainbowRing();
    void SpawnWithBonusSlotColor(Ring_Type type, int maxSlotsInRing, eng::Color bonusSlotColor);
    void SetMaxColorsInRing();
    void RemoveRing() override;
    void UpdateMultiplier();
    void TutorialRingSpawning();
    void UpdateCurrentRingAfterTutorialSuccessfull();
    void ResetToContinue() override;
    void ResumeGame() override;
    void ChangeBallColor() override;
    void PauseRingMovement();
    void ResumeRingMovement();
    void SpeedIncreaser() override;
    void SpeedReset() override;

    // The live front ring, or null.
    Ring* FrontRing() const;

    // For the state dump.
    int GetScoreMultiplier() const override { return scoreMultiplier; }
    int GetScoreStep() const override { return scoreStep; }
    int GetMaxColorsInRing() const override { return maxColorsInRing; }
    bool GetFirstRing() const override { return firstRing; }
    bool GetStartSpawn() const override { return StartSpawn; }
    std::vector<eng::Color> GetPalette() const override { return colorPaletteNew; }
    std::vector<RingBase*> GetRings() const override;
    CharBase* GetCharacter() const override { return character.get(); }

private:
    // Spawning without the input test (the spawn timer's own path).
    void Spawn();
    // A ring copied from a template, or null when the template is missing.
    Ring* CreateRing(const eng::ObjectRef& from);
    const eng::ObjectRef& TemplateFor(int colors) const;
    void ResetRun(bool keepMultiplier);
    // Rings whose object went away by other hands leave the list.
    void DropDeadRings();
};
