#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "src/characters/Character1.h"
#include "src/modes/LevelBase.h"
#include "src/rings/Ring.h"

class GameController;

// The tik-tok mode (mode 1): one ring at a time swells a little and then closes on the spinning
// hand; the piece that meets the hand's tip must have the hand's colour. The next ring is made the
// moment the last one is resolved, so there is no spawn timer; the sixth, eleventh, ... ring is a
// rainbow ring, which raises the multiplier and scores with it.
class LevelController1 : public LevelOf<LevelController1> {
public:
    using Ring_Type = RingBase::Ring_Type;

    eng::Ref<Character1> character;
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
    int levelNumber = 1;  // the rings look up this controller by it
    int scoreMultiplier = 1;
    int scoreStep = 1;

    static constexpr float kEndingDelay = 1.3f;
    static constexpr float kReverseAnimDelay = 1.0f;
    static constexpr float kColorRetrySeconds = 0.1f;

    const char* typeName() const override { return "LevelController1"; }
    const eng::CallTable* calls() const override;
    void onCloned(const eng::CloneMap& m) override;
    void start() override;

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
    void ResetToContinue() override;
    void ResumeGame() override;
    void ChangeBallColor() override;

    Ring* FrontRing() const;

    // For the state dump.
    int GetScoreMultiplier() const override { return scoreMultiplier; }
    int GetScoreStep() const override { return scoreStep; }
    int GetMaxColorsInRing() const override { return maxColorsInRing; }
    bool GetFirstRing() const override { return firstRing; }
    std::vector<eng::Color> GetPalette() const override { return colorPaletteNew; }
    std::vector<RingBase*> GetRings() const override;
    CharBase* GetCharacter() const override { return character.get(); }

private:
    Ring* CreateRing(const eng::ObjectRef& from);
    const eng::ObjectRef& TemplateFor(int colors) const;
    void ResetRun(bool keepMultiplier);
    void DropDeadRings();
};
