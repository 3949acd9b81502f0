#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "src/characters/Character2.h"
#include "src/modes/RingList.h"
#include "src/modes/RingModeOf.h"
#include "src/rings/Ring2.h"

class LevelController2;
extern template class ClosingRingsOf<LevelController2, Ring2, Character2>;
extern template class RingModeOf<LevelController2, Ring2, Character2>;

// The inverse mode (mode 2): the ball orbits by itself and the taps turn the rings. Rings spawn
// on a timer, shrink slowly and turn fast; every sixth ring since the start (or the last continue)
// is a rainbow ring, whatever the score.
class LevelController2 : public RingModeOf<LevelController2, Ring2, Character2> {
public:
    eng::ObjectRef RingTemplate_4;
    eng::ObjectRef RingTemplate_5;
    eng::ObjectRef RingTemplate_6;  // used with 3 colours
    std::vector<eng::Color> colorPaletteNew;
    // scoreStep is 1 + rings spawned since the last reset or continue.
    double StartTime = 0;
    double CurrentTime = 0;
    float Duration = 1.9f;
    bool StartSpawn = false;

    static constexpr bool kManualScale = true;  // not asked: the inverse rings scale themselves

    LevelController2() { levelNumber = 2; }

    const char* typeName() const override { return "LevelController2"; }
    const eng::CallTable* calls() const override;
    void onCloned(const eng::CloneMap& m) override;
    void update() override;

    void GameStart() override;
    void ChangeBallColor() override;
    void SpawnRing();

    const eng::ObjectRef& TemplateFor(int colors) const {
        return ringlist::ForColors(colors, RingTemplate_4, RingTemplate_5, RingTemplate_6);
    }
    std::vector<eng::Color>& Palette() { return colorPaletteNew; }
    const std::vector<eng::Color>& Palette() const { return colorPaletteNew; }

    bool GetStartSpawn() const override { return StartSpawn; }

private:
    friend Core;
    friend Core::Closing;
    // The score steps count spawns here, not scored contacts.
    void CountScoreStep() {}
    void OnDeath();
};
