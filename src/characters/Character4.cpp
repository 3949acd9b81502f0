/*
 * Runs a ball that orbits a centre, reverses and mirrors itself on a press, and reports ring
 * pieces to its level controller. Two colours are kept: the renderer's, which is seen, and the
 * color field, which contacts report; UpdateColor() sets both and then the trail, so it is the way
 * to keep them equal. start() places the ball and schedules LeaveTrail, whose drops look different
 * while shieldEnabled is set. Death and reset are passed to balldeath together with the ball.
 */
#include "src/characters/Character4.h"

#include "src/characters/BallDeath.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"
#include "src/modes/LevelController4.h"
#include "src/characters/MusicPitch.h"
#include "src/modes/PlayServices.h"
#include "src/rings/RingPiece.h"

const eng::CallTable* Character4::calls() const {
    static const eng::CallTable table(
        {
            eng::call<&Character4::LeaveTrail>("LeaveTrail"),
            eng::call<&Character4::ClearDeathAnim>("ClearDeathAnim"),
            eng::call<&Character4::DelayedCharSpawn>("DelayedCharSpawn"),
            eng::call<&Character4::ReverseAnim>("ReverseAnim"),
            eng::call<&Character4::PlayDeathAnim>("PlayDeathAnim"),
            eng::call<&Character4::EnableShiled>("EnableShiled"),
            eng::call<&Character4::DisableShiled>("DisableShiled"),
        },
        CharBase::calls());
    return &table;
}

void Character4::onCloned(const eng::CloneMap& m) {
    trailPos.remap(m);
    spr.remap(m);
    levelController.remap(m);
    circleCollider.remap(m);
    center.remap(m);
    trailHolder.remap(m);
    for (auto& t : trailEffect) t.remap(m);
    deathAnim.remap(m);
}

eng::Vec2 Character4::OrbitCenter() const {
    auto* c = center.get();
    return c ? c->transform.position().xy() : eng::Vec2{};
}

// The sign of direction.z decides the sense and the divider slows the pace: -2 degrees with a
// divider of 4 and z = -1 gives +0.5 degrees a frame, counter-clockwise.
float Character4::StepDegrees() const { return degreesPerSecond / play::SpeedDivider() * direction.z; }

eng::Color Character4::GetShownColor() const {
    auto* r = spr.get();
    return r ? r->color : eng::Color::clear();
}

std::string Character4::GetSprite() const {
    auto* r = spr.get();
    return r ? r->sprite : std::string();
}

void Character4::start() {
    lastColor = GetShownColor();
    UpdateRadius(radius);
    // Both flags are set because the pool pieces need the ball's sprite as well as its colour
    // before the first drop, which the timer makes without delay.
    UpdateTrail(true, true);
    invokeRepeating("LeaveTrail", 0, kTrailInterval);
}

void Character4::UpdateRadius(float /*updateRadius*/) {
    eng::killTweens(gameObject());
    eng::Vec2 c = OrbitCenter();
    transform().setPosition({c.x - radius, c.y + radius * -8.742278e-8f, transform().localPosition.z});
}

void Character4::update() {
    if (isDead || !play::BallMoving()) return;
    if (gameObject().engine().input().pointerDown) {
        direction = {-direction.x, -direction.y, -direction.z};
        // Mirrors the picture along with the turn, so a second press restores it. LeaveTrail()
        // copies this scale with its sign, which is how the trail pieces come out mirrored too.
        transform().localScale.y = -transform().localScale.y;
        play::PlayEffect("tapSound", 0.8f);
    }
    transform().rotateAround(OrbitCenter(), StepDegrees());
}

void Character4::onContact(const eng::Contact& contact) {
    if (!contact.other || contact.otherTag != "Circle") return;
    eng::log().info(contact.other->name);
    auto* piece = contact.other->getComponent<RingPiece>();
    auto* lc = levelController.get();
    // Reports the stored color and not the picture's, so a change made straight on the renderer
    // does not alter what a hit counts as.
    if (piece && lc) lc->CharCollision(*piece, color);
}

void Character4::UpdateColor(eng::Color newColor) {
    if (auto* r = spr.get()) r->color = newColor;
    // Written even when there is no renderer, so contacts report the new colour all the same.
    color = newColor;
    UpdateTrail(true, false);
}

void Character4::UpdateTrail(bool shouldShow, bool shouldUpdateSprite) {
    if (!shouldShow) {
        if (auto* h = trailHolder.get()) h->setActive(false);
        return;
    }
    auto* ball = spr.get();
    for (auto& t : trailEffect) {
        auto* piece = t.get();
        if (!piece || !ball) continue;
        if (shouldUpdateSprite) piece->sprite = ball->sprite;
        piece->color = ball->color;
    }
}

void Character4::UpdateCharSprite(std::string charName) {
    if (auto* r = spr.get()) r->sprite = "CharSprites/Chars_General/" + charName;
    eng::log().info("UpdateCharacterSprite");
    UpdateTrail(true, true);
}

void Character4::LeaveTrail() {
    // Only a death stops the trail; a halted ball keeps dropping it.
    if (isDead || trailEffect.empty()) return;
    if (trailIndex < 0 || size_t(trailIndex) >= trailEffect.size()) trailIndex = 0;
    auto* piece = trailEffect[size_t(trailIndex)].get();
    trailIndex = trailIndex + 1 >= int(trailEffect.size()) ? 0 : trailIndex + 1;
    if (!piece) return;
    eng::killTweens(*piece);
    eng::GameObject& po = piece->gameObject();
    // The piece takes the ball's present rotation, so it lies along the path at the point where it
    // was dropped.
    po.transform.setRotation(transform().rotation());
    eng::Vec3 s = transform().localScale;
    // Three quarters of the ball's size, sign included: a mirrored ball at (0.4, -0.4, 0.4) leaves
    // a piece at (0.3, -0.3, 0.3).
    po.transform.localScale = {s.x * 0.75f, s.y * 0.75f, s.z * 0.75f};
    auto* anchor = trailPos.get();
    po.transform.setPosition(anchor ? anchor->transform.position() : transform().position());
    // Under the shield a piece takes slightly longer and stops at a scale of 0.1, so it stays
    // visible until it is used again; otherwise it shrinks away to nothing.
    if (shieldEnabled) eng::scaleTo(po, {0.1f, 0.1f, 0.1f}, 0.5f);
    else eng::scaleTo(po, {0, 0, 0}, 0.45f);
    eng::shakeRotation(po, 0.4f, 90, 10, 90, true);
    auto* lc = levelController.get();
    // The palette must hold something before an index is drawn. A shielded ball without a
    // controller or with an empty palette falls back to its own colour, but keeps the shield's
    // slower shrink.
    if (shieldEnabled && lc && !lc->colorPalette.empty()) {
        int i = gameObject().engine().random().range(0, int(lc->colorPalette.size()));
        piece->color = lc->colorPalette[size_t(i)];
    } else {
        piece->color = GetShownColor();
    }
}

void Character4::EnableShiled() { shieldEnabled = true; }
void Character4::DisableShiled() { shieldEnabled = false; }

void Character4::GameEnd() { balldeath::GameEnd(*this); }

void Character4::PlayDeathAnim() { balldeath::PlayDeathAnim(*this); }

void Character4::ReverseAnim() { balldeath::ReverseAnim(*this); }

void Character4::ClearDeathAnim() { balldeath::ClearDeathAnim(*this); }

void Character4::Reset(float spawnDelay) { balldeath::Reset(*this, spawnDelay); }

void Character4::DelayedCharSpawn() { gameObject().setActive(true); }

void Character4::CleanUp() {
    cancelInvoke();
    // Cleared before the destruction, so a late contact finds no controller to report to.
    levelController = nullptr;
    gameObject().engine().destroy(&gameObject());
}
