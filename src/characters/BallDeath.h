#pragma once
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Animator.h"
#include "src/characters/MusicPitch.h"

// The death and respawn every ball shares: the shards burst in the ball's colour while the music
// drops, play back when the run goes on, and the ball fades back to its colour before it can be
// hit again. A ball has `spr`, `deathAnim`, `circleCollider`, `isDead`, `lastColor`,
// GetShownColor() and the constants kPitchSeconds, kDeathAnim, kDeathReverse and
// kClearDeathAnimDelay.
namespace balldeath {

template <class Ball>
void GameEnd(Ball& b) {
    b.PlayDeathAnim();
    if (auto* c = b.circleCollider.get()) c->setEnabled(false);
    b.isDead = true;
    b.lastColor = b.GetShownColor();
}

template <class Ball>
void PlayDeathAnim(Ball& b) {
    TweenMusicPitch(b.gameObject().engine(), 0, Ball::kPitchSeconds);
    if (auto* r = b.spr.get()) r->setEnabled(false);
    if (auto* d = b.deathAnim.get()) {
        d->gameObject().setActive(true);
        // The shards burst in the colour the ball had.
        if (auto* shards = d->gameObject().template getComponent<eng::SpriteRenderer>()) shards->color = b.GetShownColor();
        d->play(Ball::kDeathAnim);
    }
}

template <class Ball>
void ReverseAnim(Ball& b) {
    if (auto* d = b.deathAnim.get()) d->play(Ball::kDeathReverse);
    TweenMusicPitch(b.gameObject().engine(), 1, Ball::kPitchSeconds);
    b.invoke("ClearDeathAnim", Ball::kClearDeathAnimDelay);
}

template <class Ball>
void ClearDeathAnim(Ball& b) {
    if (auto* r = b.spr.get()) r->setEnabled(true);
    if (auto* d = b.deathAnim.get()) d->gameObject().setActive(false);
}

template <class Ball>
void Reset(Ball& b, float spawnDelay) {
    eng::Ref<Ball> self(&b);
    if (auto* r = b.spr.get()) {
        eng::fieldTo<&eng::SpriteRenderer::color>(*r, b.lastColor, spawnDelay, {.onComplete = [self] {
            auto* c = self.get();
            if (!c) return;
            c->isDead = false;
            if (auto* col = c->circleCollider.get()) col->setEnabled(true);
        }});
    } else {
        b.isDead = false;
        if (auto* col = b.circleCollider.get()) col->setEnabled(true);
    }
    b.invoke("DelayedCharSpawn", spawnDelay);
}

}  // namespace balldeath
