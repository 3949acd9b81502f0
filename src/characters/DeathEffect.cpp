/*
 * Plays one of two named tween states on its own object: a burst that grows, shakes and fades out,
 * and a reverse that shrinks and fades back in.
 */
#include "src/characters/DeathEffect.h"

#include "engine/tween/Tweens.h"

const eng::CallTable* DeathEffect::calls() const {
    static const eng::CallTable table{eng::call<&DeathEffect::Play>("Play")};
    return &table;
}

void DeathEffect::Play(std::string stateName) {
    state = stateName;
    eng::GameObject& o = gameObject();
    auto* r = spr.get();
    // A speed of zero or less counts as 1, which keeps the divisions below valid; speed 2 halves
    // the burst to 0.275 s.
    const float pace = speed > 0 ? speed : 1;
    if (state == kDeathAnim) {
        eng::killTweens(o);
        o.transform.localScale = {kRestScale, kRestScale, 1};
        eng::scaleTo(o, {kBurstScale, kBurstScale, 1}, kBurstSeconds / pace, {.ease = eng::EaseType::OutCubic});
        eng::shakeRotation(o, kBurstSeconds / pace, 40, 12, 90, true);
        if (r) {
            eng::killTweens(*r);
            r->color.a = 1;
            eng::fadeTo<&eng::SpriteRenderer::color>(*r, 0.0f, kBurstSeconds / pace, {.ease = eng::EaseType::InQuad});
        }
    } else if (state == kDeathReverse) {
        // Unlike the burst, nothing is snapped to a start value, so the pull-back begins wherever
        // an interrupted burst stood.
        eng::killTweens(o);
        eng::scaleTo(o, {kRestScale, kRestScale, 1}, kReverseSeconds / pace, {.ease = eng::EaseType::InCubic});
        if (r) {
            eng::killTweens(*r);
            eng::fadeTo<&eng::SpriteRenderer::color>(*r, 1.0f, kReverseSeconds / pace);
        }
    }
}
