#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "src/rings/RingBase.h"
#include "src/rings/RingPiece.h"

class LevelBase;

// The ring of the inverse mode: turns fast by itself and reverses its turning on every press of
// the pointer, so every ring in play reverses together; a ring made after an odd number of taps
// starts the other way from the older ones. It shrinks slowly and goes when it has shrunk away.
class Ring2 : public RingOf<Ring2> {
public:
    std::vector<eng::Ref<RingPiece>> spr;  // the pieces, in order around the ring
    std::vector<eng::Color> ringColors;
    int totalParts = 0;
    eng::Ref<LevelBase> levelController;  // the inverse mode's, found on the first frame
    float direction = 0;                  // +1 or -1 once started
    Ring_Type ringType = Ring_Type::normal;
    float rotationSpeed = 0;  // degrees per second before the speed divider
    eng::Color bonusSlotColor;

    static constexpr float kShrinkSeconds = 7.4f;  // before multiplication by the speed divider
    static constexpr float kTurnDegreesPerSecond = 150.0f;
    static constexpr float kRemoveBelowScale = 0.1f;

    const char* typeName() const override { return "Ring2"; }
    const eng::CallTable* calls() const override;
    void onCloned(const eng::CloneMap& m) override;
    void start() override;
    void update() override;

    // Lays colorsList on the pieces in blocks (consuming the list) and starts the ring.
    void Init(std::vector<eng::Color>& colorsList);
    void InitSpecialRing(Ring_Type type);
    void StartGame();
    void RemoveColliders();
    void GreyScale(eng::Color color);
    void CleanUp() override;
    void CleanUpWithAnim();

    // For the state dump and the autoplayer.
    Ring_Type GetRingType() const override { return ringType; }
    int GetRotationDirection() const override { return direction < 0 ? -1 : 1; }
    std::vector<eng::Color> GetRingColors() const override { return ringColors; }
    std::vector<RingPiece*> GetPieces() const override;
    // Degrees the ring turns in a frame of `dt` game seconds, with its sign.
    float StepDegrees(float dt) const;
};
