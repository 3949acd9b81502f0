#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Animator.h"

// The looping right/wrong demonstration beside the tutorial's goal: the right contact plays for
// 5 s, then the wrong one for 4 s, over and over while the object is active.
class ToturialHandler : public eng::ComponentOf<ToturialHandler> {
public:
    static constexpr float kRightSeconds = 5;
    static constexpr float kWrongSeconds = 4;

    eng::Ref<eng::Animator> RightAnimator;
    eng::Ref<eng::Animator> WrongAnimator;

    const char* typeName() const override { return "ToturialHandler"; }
    void onEnable() override;
    void onDisable() override;

private:
    eng::Sequence Loop();
};
