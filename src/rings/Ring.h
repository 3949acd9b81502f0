#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "src/rings/PiecedRingOf.h"

class LevelBase;
class Ring;
extern template class PiecedRingOf<Ring>;

// The ring of the classic mode, of mode 1 and of the fifth controller: lays its colours on its
// pieces in blocks, shrinks, turns, fades to grey at a death and removes itself. It does not
// score; its mode controller decides what a contact means and owns the list of live rings.
class Ring : public PiecedRingOf<Ring> {
public:
    eng::Ref<LevelBase> levelController;  // set by SetupForLevel
    int rotationDirection = 1;            // +1 or -1
    std::vector<int> currentColorIndex;   // pieces matching the ball while the tutorial dims the rest

    // Shrink programmes: seconds before multiplication by the speed divider.
    static constexpr float kManualShrinkSeconds = 3.9f;
    static constexpr float kScriptedShrinkSeconds = 1.6f;
    static constexpr float kScriptedStartScale = 0.5f;
    static constexpr float kScriptedEndScale = 0.02f;
    static constexpr float kTickPeriod = 0.003f;
    static constexpr float kTurnDegreesPerSecond = 15.0f;
    static constexpr float kRemoveBelowScale = 0.1f;
    static constexpr float kTurnInDegrees = 350.0f;
    static constexpr float kTurnInSeconds = 1.5f;

    const char* typeName() const override { return "Ring"; }
    const eng::CallTable* calls() const override;

    void SetupForLevel(int levelNo);
    // Lays colorsList on the pieces (consuming the list), picks the turning sense, starts the shrink.
    void Init(std::vector<eng::Color>& colorsList, int mode, bool manualScale);
    void InitSpecialRing(Ring_Type type, int mode, bool manualScale);
    void StartGame(bool manualScale);
    void StartScaling();
    void UpdateScale();
    void UpdateMatchingRing(eng::Color currentCharColor);
    void DisableFade();

    // For the state dump.
    int GetRotationDirection() const override { return rotationDirection; }
};
