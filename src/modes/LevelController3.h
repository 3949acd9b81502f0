#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "src/characters/Character3.h"
#include "src/play/LevelBase.h"
#include "src/rings/Ring3.h"

class GameController;

// The escape mode (mode 3): one-coloured shapes of six kinds spawn at a steady rate and close in on
// the ball, which must slip out through their gaps. A solid contact ends the run; every shape that
// shrinks away scores one point. No multiplier, no rainbow ring, no colour to match.
class LevelController3 : public LevelOf<LevelController3> {
public:
    eng::Ref<Character3> character;
    eng::ObjectRef ShapeTemplate_0;
    eng::ObjectRef ShapeTemplate_1;
    eng::ObjectRef ShapeTemplate_2;
    eng::ObjectRef ShapeTemplate_3;
    eng::ObjectRef ShapeTemplate_4;
    eng::ObjectRef ShapeTemplate_5;
    int totalShapes = 0;  // kinds in use, 2 to 6
    eng::Ref<GameController> gameController;
    std::vector<eng::Color> colorPaletteNew;
    // gameEnd is LevelBase's.
    std::vector<eng::Ref<Ring3>> ringsList;  // live shapes, front (oldest) first
    bool firstRing = true;
    int lastIndex = 0;  // kind of the last shape spawned
    double StartTime = 0;
    double CurrentTime = 0;
    float Duration = 1.6f;
    bool StartSpawn = false;

    static constexpr float kReverseAnimDelay = 1.0f;

    const char* typeName() const override { return "LevelController3"; }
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
    int GetShapeIndex();
    // The front shape goes.
    void RemoveRing() override;
    // This shape goes (the one that has shrunk away), wherever it stands in the list.
    void RemoveRing(Ring3& shape);
    void UpdateRingSpeed(float scale);
    void ResetToContinue() override;
    void ResumeGame() override;
    void ChangeBallColor() override;
    void StopInvoke();
    void ResumeInvoke();

    // The live front shape, or null.
    Ring3* FrontRing() const;

    // For the state dump.
    bool GetFirstRing() const override { return firstRing; }
    bool GetStartSpawn() const override { return StartSpawn; }
    std::vector<eng::Color> GetPalette() const override { return colorPaletteNew; }
    std::vector<RingBase*> GetRings() const override;
    CharBase* GetCharacter() const override { return character.get(); }

private:
    const eng::ObjectRef& TemplateFor(int kind) const;
    void DropDeadRings();
    void Clear();
};
