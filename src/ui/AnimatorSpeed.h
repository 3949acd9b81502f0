#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Animator;
}

// Puts an animator back to normal speed when its object first becomes active (the settings
// drawer plays its fades at 2.5).
class AnimatorSpeed : public eng::ComponentOf<AnimatorSpeed> {
public:
    eng::Ref<eng::Animator> anim;

    const char* typeName() const override { return "AnimatorSpeed"; }
    void start() override;
    void onCloned(const eng::CloneMap& m) override { anim.remap(m); }
};
