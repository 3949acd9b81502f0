#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "src/characters/Character3.h"
#include "src/modes/ClosingRingsOf.h"
#include "src/rings/Ring3.h"

class LevelController3;
extern template class ClosingRingsOf<LevelController3, Ring3, Character3>;

// The escape mode (mode 3): one-coloured shapes of six kinds spawn at a steady rate and close in on
// the ball, which must slip out through their gaps. A solid contact ends the run; every shape that
// shrinks away scores one point. No multiplier, no rainbow ring, no colour to match: it shares
// only the closing rings' core (ClosingRingsOf), and what is its own is the spawn timer, the
// shapes' kinds, the contact, and a ball that keeps its colour.
class LevelController3 : public ClosingRingsOf<LevelController3, Ring3, Character3> {
public:
    eng::ObjectRef ShapeTemplate_0;
    eng::ObjectRef ShapeTemplate_1;
    eng::ObjectRef ShapeTemplate_2;
    eng::ObjectRef ShapeTemplate_3;
    eng::ObjectRef ShapeTemplate_4;
    eng::ObjectRef ShapeTemplate_5;
    int totalShapes = 0;  // kinds in use, 2 to 6
    std::vector<eng::Color> colorPaletteNew;
    int lastIndex = 0;  // kind of the last shape spawned
    double StartTime = 0;
    double CurrentTime = 0;
    float Duration = 1.6f;
    bool StartSpawn = false;

    // Contacts of one frame come together: the run ends once, on the first.
    static constexpr bool kEndsOnce = true;

    const char* typeName() const override { return "LevelController3"; }
    const eng::CallTable* calls() const override;
    void onCloned(const eng::CloneMap& m) override;
    void update() override;

    // The contract, where the escape mode has its own say.
    void GameStart() override;
    void UpdateScore(int scoreOffset, eng::Color color) override;
    void CharCollision(RingPiece& rp, eng::Color charColor) override;
    // The ball keeps the colour it has.
    void UpdateCharColor() override {}

    void SpawnRing();
    int GetShapeIndex();
    using Core::RemoveRing;
    // This shape goes (the one that has shrunk away), wherever it stands in the list.
    void RemoveShape(RingBase& shape) override;
    void UpdateRingSpeed(float scale);
    void StopInvoke();
    void ResumeInvoke();

    std::vector<eng::Color>& Palette() { return colorPaletteNew; }
    const std::vector<eng::Color>& Palette() const { return colorPaletteNew; }

    // For the state dump.
    bool GetStartSpawn() const override { return StartSpawn; }

private:
    friend Core;
    const eng::ObjectRef& TemplateFor(int kind) const;
    // The shapes stop where they are; their grey-out, a tween of the renderer, runs on.
    void OnDeath();
};
