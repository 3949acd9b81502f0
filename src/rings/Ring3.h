#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "src/rings/RingBase.h"

class LevelBase;

// A shape of the escape mode: one colour, one picture, closing in on the ball by a fixed step per
// tick. Its solid parts end the run on contact; its trigger zones (the gaps) speed up the front
// shape when the ball enters them. A shape that shrinks away scores one point and removes itself.
class Ring3 : public RingOf<Ring3> {
public:
    eng::Ref<eng::SpriteRenderer> spr;    // its colour is the shape's colour
    eng::Ref<LevelBase> levelController;  // the escape controller, found by its class name
    float scaleSpeed = DEFAULT_SPEED;     // scale per tick, before division by the speed divider
    int shape = 0;                        // which of the mode's kinds it is (0 to 5)

    static inline float DEFAULT_SPEED = 0.002f;
    static constexpr float kEnteredSpeed = 0.009f;  // the step once the ball is in a gap
    static constexpr float kTickPeriod = 0.003f;
    static constexpr float kGoneBelowScale = 0.1f;
    static constexpr float kGreySeconds = 1.2f;
    static constexpr float kLeaveScale = 2.0f;
    static constexpr float kLeaveSeconds = 1.0f;

    const char* typeName() const override { return "Ring3"; }
    const eng::CallTable* calls() const override;
    void onCloned(const eng::CloneMap& m) override;
    // The shape finds its controller as soon as it is made, so that its first tick, which may come
    // in the very frame it was spawned, knows where it belongs.
    void awake() override;

    void Init(eng::Color color);
    void StartScaling();
    void UpdateScale();
    void GreyScale(eng::Color color);
    void CleanUp() override;
    void CleanUpWithAnim();

    // The colour the renderer shows.
    eng::Color ShownColor() const;

    // For the state dump: one colour, no pieces.
    std::vector<eng::Color> GetRingColors() const override { return {ShownColor()}; }

private:
    void FindController();
};
