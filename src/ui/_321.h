#pragma once
#include "engine/core/Component.h"

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

// The end of the 3-2-1 countdown. Its object carries the countdown's animator state, which plays
// on unscaled time whenever the object is shown (the resume from a pause shows it with the time
// scale still at 0) and ends with the event "AnimEnd"; then the run resumes or respawns.
class _321 : public eng::ComponentOf<_321> {
public:
    static constexpr const char* kCountdownState = "Countdown";
    static constexpr float kCountdownLength = 3.0f;

    const char* typeName() const override { return "_321"; }
    const eng::CallTable* calls() const override;
    void onEnable() override;
    void onDisable() override;

    void AnimEnd();

    // Gives an object the countdown: the digits "Count3", "Count2" and "Count1" below it and an
    // animator on unscaled time whose default state counts them down and sends "AnimEnd".
    static void AddCountdownAnimation(eng::Engine& e, eng::GameObject& o);
    // The digits of such an object back as built (a run's start: a countdown of the last run's
    // continue leaves its last digit behind).
    static void RewindDigits(eng::GameObject& o);

private:
    bool HasCountdownAnimation() const;
    eng::Sequence CountWithoutAnimation();
};

// Builds the countdown as the last child of `canvas`: the object "_321" (centred, inactive) with
// its animation and this component. Bind UIController::_321 to its object; showing the object
// starts the countdown.
_321& Build321(eng::Engine& e, eng::GameObject& canvas);
