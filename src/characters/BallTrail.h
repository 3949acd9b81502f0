#pragma once
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

// The trail every ball leaves: pieces from a pool used in turn, each dropped where the ball's
// trail anchor is and shrinking away. A ball has `trailEffect`, `trailIndex`, `trailPos`, `isDead`
// and GetShownColor().
namespace balltrail {

// The pool's next piece, its tweens stopped; null while the ball is dead, without a pool, or when
// the slot's piece is gone (the turn moves on all the same).
template <class Ball>
eng::SpriteRenderer* Next(Ball& b) {
    if (b.isDead || b.trailEffect.empty()) return nullptr;
    if (b.trailIndex < 0 || size_t(b.trailIndex) >= b.trailEffect.size()) b.trailIndex = 0;
    auto* piece = b.trailEffect[size_t(b.trailIndex)].get();
    b.trailIndex = b.trailIndex + 1 >= int(b.trailEffect.size()) ? 0 : b.trailIndex + 1;
    if (piece) eng::killTweens(*piece);
    return piece;
}

// The piece at the ball's trail anchor (the ball itself without one).
template <class Ball>
void PlaceAtAnchor(Ball& b, eng::SpriteRenderer& piece) {
    auto* anchor = b.trailPos.get();
    piece.gameObject().transform.setPosition(anchor ? anchor->transform.position() : b.transform().position());
}

// The narrow trail: a piece of `scale`, in the ball's colour, shrinking to nothing in `seconds`
// with a shake.
template <class Ball>
void Narrow(Ball& b, eng::SpriteRenderer& piece, float scale, float seconds) {
    eng::GameObject& po = piece.gameObject();
    po.transform.localScale = {scale, scale, scale};
    PlaceAtAnchor(b, piece);
    eng::scaleTo(po, {0, 0, 0}, seconds);
    eng::shakeRotation(po, 0.4f, 90, 10, 90, true);
    piece.color = b.GetShownColor();
}

}  // namespace balltrail
