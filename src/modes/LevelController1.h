#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "src/characters/Character1.h"
#include "src/modes/RingList.h"
#include "src/modes/RingModeOf.h"
#include "src/rings/Ring.h"

class LevelController1;
extern template class ClosingRingsOf<LevelController1, Ring, Character1>;
extern template class RingModeOf<LevelController1, Ring, Character1>;

// The tik-tok mode (mode 1): one ring at a time swells a little and then closes on the spinning
// hand; the piece that meets the hand's tip must have the hand's colour. The next ring is made the
// moment the last one is resolved, so there is no spawn timer; the sixth, eleventh, ... ring is a
// rainbow ring, which raises the multiplier and scores with it. The shield stays on.
class LevelController1 : public RingModeOf<LevelController1, Ring, Character1> {
public:
    eng::ObjectRef ringTemplate_4;
    eng::ObjectRef ringTemplate_5;
    eng::ObjectRef ringTemplate_6;  // used with 3 colours (and 6 bonus slots)
    std::vector<eng::Color> colorPaletteNew;

    static constexpr bool kManualScale = false;

    LevelController1() { levelNumber = 1; }

    const char* typeName() const override { return "LevelController1"; }
    const eng::CallTable* calls() const override;
    void onCloned(const eng::CloneMap& m) override;

    void GameStart() override;
    void SpawnRing();

    const eng::ObjectRef& TemplateFor(int colors) const {
        return ringlist::ForColors(colors, ringTemplate_4, ringTemplate_5, ringTemplate_6);
    }
    std::vector<eng::Color>& Palette() { return colorPaletteNew; }
    const std::vector<eng::Color>& Palette() const { return colorPaletteNew; }

private:
    friend Core;
    friend Core::Closing;
    // A resolved ring brings the next one at once.
    void OnMatch(eng::Color color);
    void OnShieldedMiss(eng::Color color);
    void OnRainbow(eng::Color color);
    void OnRingRemoved();
};
