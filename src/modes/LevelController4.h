#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "src/characters/Character4.h"
#include "src/modes/LevelBase.h"
#include "src/rings/Ring.h"

class GameController;

// The fifth mode controller: the classic rules on a simpler life cycle, with diagnostic lines in
// the log. It spawns on a repeating call instead of a frame timer, keeps one palette of its own and
// opens the save-me offer as soon as the ball dies. Its rings are classic rings, which look for a
// classic controller on "LevelController"; beside none they only turn and shrink until resolved.
// The game does not bind it (mode 4's scene carries a classic controller); its own scene is
// built for tests.
class LevelController4 : public LevelOf<LevelController4> {
public:
    using Ring_Type = RingBase::Ring_Type;

    eng::Ref<Character4> character;
    eng::ObjectRef ringTemplate_rainbow;
    eng::ObjectRef ringTemplate_4;
    eng::ObjectRef ringTemplate_5;
    eng::ObjectRef ringTemplate_6;
    eng::Ref<GameController> gameController;
    std::vector<eng::Color> colorPalette;  // never replaced: there is no theme message here
    // gameEnd is LevelBase's.
    std::vector<eng::Ref<Ring>> ringsList;
    int maxColorsInRing = 3;
    bool firstRing = true;
    int levelNumber = 0;
    int scoreMultiplier = 1;
    int scoreStep = 1;

    static constexpr float kSpawnSeconds = 1.6f;  // before multiplication by the speed divider
    static constexpr float kColorRetrySeconds = 0.1f;
    static constexpr float kReverseAnimDelay = 1.0f;

    const char* typeName() const override { return "LevelController4"; }
    // The contract's table without "ChangeBallColor", which this controller lacks.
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

    // "RGBA(r, g, b, a)" with three decimals, the form colours take in the log.
    static std::string ColorText(eng::Color c);

    // For the state dump.
    int GetScoreMultiplier() const override { return scoreMultiplier; }
    int GetScoreStep() const override { return scoreStep; }
    int GetMaxColorsInRing() const override { return maxColorsInRing; }
    bool GetFirstRing() const override { return firstRing; }
    std::vector<eng::Color> GetPalette() const override { return colorPalette; }
    std::vector<RingBase*> GetRings() const override;
    CharBase* GetCharacter() const override { return character.get(); }

private:
    Ring* CreateRing(const eng::ObjectRef& from);
    const eng::ObjectRef& TemplateFor(int colors) const;
    void ResetRun(bool keepMultiplier);
    void DropDeadRings();
};
