#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "src/rings/PiecedRingOf.h"

class LevelBase;
class Ring2;
extern template class PiecedRingOf<Ring2>;

// The ring of the inverse mode: turns fast by itself and reverses its turning on every press of
// the pointer, so every ring in play reverses together; a ring made after an odd number of taps
// starts the other way from the older ones. It shrinks slowly and goes when it has shrunk away.
class Ring2 : public PiecedRingOf<Ring2> {
public:
    eng::Ref<LevelBase> levelController;  // the inverse mode's, found on the first frame
    float direction = 0;                  // +1 or -1 once started
    float rotationSpeed = 0;              // degrees per second before the speed divider

    static constexpr float kShrinkSeconds = 7.4f;  // before multiplication by the speed divider
    static constexpr float kTurnDegreesPerSecond = 150.0f;
    static constexpr float kRemoveBelowScale = 0.1f;

    const char* typeName() const override { return "Ring2"; }
    const eng::CallTable* calls() const override;
    void start() override;
    void update() override;

    // Lays colorsList on the pieces in blocks (consuming the list) and starts the ring.
    void Init(std::vector<eng::Color>& colorsList);
    void InitSpecialRing(Ring_Type type);
    void StartGame();

    // For the state dump and the autoplayer.
    int GetRotationDirection() const override { return direction < 0 ? -1 : 1; }
    // Degrees the ring turns in a frame of `dt` game seconds, with its sign.
    float StepDegrees(float dt) const;
};
