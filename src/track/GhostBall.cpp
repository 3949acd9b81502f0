/*
 * Drives a see-through copy of the ball that starts hidden, takes its look from a real ball and is
 * then placed or hidden; shown_ mirrors the object's active state, so repeated calls switch
 * nothing.
 */
#include "src/track/GhostBall.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

void GhostBall::awake() {
    sprite_ = gameObject().getComponent<eng::SpriteRenderer>();
    gameObject().setActive(false);
}

void GhostBall::LookLike(const eng::GameObject& ball) {
    auto* theirs = const_cast<eng::GameObject&>(ball).getComponent<eng::SpriteRenderer>();
    gameObject().transform.localScale = ball.transform.localScale;
    if (!sprite_ || !theirs) return;
    sprite_->sprite = theirs->sprite;
    sprite_->color = theirs->color;
    // Set after the colour copy, which would otherwise bring the ball's own alpha.
    sprite_->color.a = kAlpha;
    sprite_->sortingOrder = theirs->sortingOrder - 1;
}

void GhostBall::Place(eng::Vec2 at) {
    if (!shown_) gameObject().setActive(true);
    shown_ = true;
    gameObject().transform.setPosition({at.x, at.y, 0});
}

void GhostBall::Hide() {
    if (!shown_) return;
    shown_ = false;
    gameObject().setActive(false);
}

eng::Vec2 GhostBall::Position() const { return gameObject().transform.position().xy(); }
