#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

// The ball's death effect, driven by named states as an animator would be: "DeathAnim" bursts the
// shards out and fades them, "DeathReverse" pulls them back in. Played with tweens on its own
// object; `speed` scales the state's pace.
class DeathEffect : public eng::ComponentOf<DeathEffect> {
public:
    static constexpr const char* kDeathAnim = "DeathAnim";
    static constexpr const char* kDeathReverse = "DeathReverse";

    eng::Ref<eng::SpriteRenderer> spr;  // the shards' picture
    float speed = 1;
    std::string state;  // the state played last

    // Shape of the two states.
    static constexpr float kRestScale = 0.3f;
    static constexpr float kBurstScale = 2.2f;
    static constexpr float kBurstSeconds = 0.55f;
    static constexpr float kReverseSeconds = 0.3f;

    const char* typeName() const override { return "DeathEffect"; }
    const eng::CallTable* calls() const override;
    void onCloned(const eng::CloneMap& m) override { spr.remap(m); }

    // Plays a state by name; an unknown state changes nothing but `state`.
    void Play(std::string stateName);
};
