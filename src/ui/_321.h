#pragma once
#include "engine/core/Component.h"

// The end of the 3-2-1 countdown: it plays on unscaled time whenever its object is shown (the
// resume from a pause starts it with the time scale still at 0) and then resumes or respawns.
// The countdown's own animation comes with the interface work; this keeps its length.
class _321 : public eng::ComponentOf<_321> {
public:
    static constexpr float kCountdownLength = 3.0f;

    const char* typeName() const override { return "_321"; }
    const eng::CallTable* calls() const override;
    void onEnable() override;
    void onDisable() override;

    void AnimEnd();

private:
    eng::Sequence PlayCountdown();
};
