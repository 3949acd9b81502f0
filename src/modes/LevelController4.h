#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "src/characters/Character4.h"
#include "src/modes/RingList.h"
#include "src/modes/RingModeOf.h"
#include "src/rings/Ring.h"

class LevelController4;
extern template class ClosingRingsOf<LevelController4, Ring, Character4>;
extern template class RingModeOf<LevelController4, Ring, Character4>;

// The fifth mode controller: the classic rules on a simpler life cycle, with diagnostic lines in
// the log. It spawns on a repeating call instead of a frame timer, keeps one palette of its own and
// opens the save-me offer as soon as the ball dies. Its rings are classic rings, which look for a
// classic controller on "LevelController"; beside none they only turn and shrink until resolved.
// The game does not bind it (mode 4's scene carries a classic controller); its own scene is
// built for tests.
class LevelController4 : public RingModeOf<LevelController4, Ring, Character4> {
public:
    eng::ObjectRef ringTemplate_4;
    eng::ObjectRef ringTemplate_5;
    eng::ObjectRef ringTemplate_6;
    std::vector<eng::Color> colorPalette;  // never replaced: there is no theme message here

    static constexpr float kSpawnSeconds = 1.6f;  // before multiplication by the speed divider
    static constexpr bool kManualScale = true;
    // The save-me offer comes at once, but only on the terms every mode offers it on.
    static constexpr float kOfferDelay = 0;
    static constexpr bool kEndsOnce = true;

    const char* typeName() const override { return "LevelController4"; }
    // The contract's table without "ChangeBallColor", which this controller lacks.
    const eng::CallTable* calls() const override;
    void onCloned(const eng::CloneMap& m) override;

    void GameStart() override;
    // Its own order and log lines: the ring goes before its points are counted.
    void CharCollision(RingPiece& rp, eng::Color charColor) override;
    void ChangeBallColor() override {}
    void SpawnRing();

    // "RGBA(r, g, b, a)" with three decimals, the form colours take in the log.
    static std::string ColorText(eng::Color c);

    const eng::ObjectRef& TemplateFor(int colors) const {
        return ringlist::ForColors(colors, ringTemplate_4, ringTemplate_5, ringTemplate_6);
    }
    std::vector<eng::Color>& Palette() { return colorPalette; }
    const std::vector<eng::Color>& Palette() const { return colorPalette; }
};
