#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "src/characters/Character2.h"
#include "src/modes/LevelBase.h"
#include "src/rings/Ring2.h"

class GameController;

// The inverse mode (mode 2): the ball orbits by itself and the taps turn the rings. Rings spawn
// on a timer, shrink slowly and turn fast; every sixth ring since the start (or the last continue)
// is a rainbow ring, whatever the score.
class LevelController2 : public LevelOf<LevelController2> {
public:
    using Ring_Type = RingBase::Ring_Type;

    eng::Ref<Character2> character;
    eng::ObjectRef ringTemplate_rainbow;
    eng::ObjectRef RingTemplate_4;
    eng::ObjectRef RingTemplate_5;
    eng::ObjectRef RingTemplate_6;  // used with 3 colours
    eng::Ref<GameController> gameController;
    std::vector<eng::Color> colorPaletteNew;
    // gameEnd is LevelBase's.
    std::vector<eng::Ref<Ring2>> ringsList;  // live rings, front (oldest) first
    // The scene gives none of its own; 3 is what every reset sets.
    int maxColorsInRing = 3;
    bool firstRing = true;
    int levelNumber = 2;
    int scoreMultiplier = 1;
    int scoreStep = 1;  // 1 + rings spawned since the last reset or continue
    double StartTime = 0;
    double CurrentTime = 0;
    float Duration = 1.9f;
    bool StartSpawn = false;

    static constexpr float kEndingDelay = 1.3f;
    static constexpr float kReverseAnimDelay = 1.0f;
    static constexpr float kColorRetrySeconds = 0.1f;

    const char* typeName() const override { return "LevelController2"; }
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
    void SpawnRainbowRing();
    void SpawnWithBonusSlotColor(Ring_Type type, int maxSlotsInRing, eng::Color bonusSlotColor);
    void SetMaxColorsInRing();
    void RemoveRing() override;
    void UpdateMultiplier();
    void ResetToContinue() override;
    void ResumeGame() override;
    void ChangeBallColor() override;

    Ring2* FrontRing() const;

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
    Ring2* CreateRing(const eng::ObjectRef& from);
    const eng::ObjectRef& TemplateFor(int colors) const;
    void ResetRun(bool keepMultiplier);
    void DropDeadRings();
    void PauseRings();
};
