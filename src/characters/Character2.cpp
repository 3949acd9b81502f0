/*
 * Moves a ball around a centre object on a circle of fixed radius and hands the ring pieces it
 * touches to its level controller. start() records the shown colour and places the ball, then
 * update() turns it one step a frame while it is alive and play::BallMoving() holds. Contacts
 * carry the colour read from the renderer, so recolouring the picture also changes what a hit
 * reports. Death, rewind and reset are passed to balldeath, which receives the ball itself and
 * works on it.
 */
#include "src/characters/Character2.h"

#include "src/characters/BallDeath.h"
#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "src/characters/MusicPitch.h"
#include "src/modes/LevelController2.h"
#include "src/modes/PlayServices.h"
#include "src/rings/RingPiece.h"

// The table is built on the first call and shared by the balls of this class. A method that is to
// be called by its string name needs an entry here.
const eng::CallTable* Character2::calls() const {
    static const eng::CallTable table(
        {
            eng::call<&Character2::LeaveTrail>("LeaveTrail"),
            eng::call<&Character2::ClearDeathAnim>("ClearDeathAnim"),
            eng::call<&Character2::DelayedCharSpawn>("DelayedCharSpawn"),
            eng::call<&Character2::ReverseAnim>("ReverseAnim"),
            eng::call<&Character2::PlayDeathAnim>("PlayDeathAnim"),
            eng::call<&Character2::EnableShiled>("EnableShiled"),
            eng::call<&Character2::DisableShiled>("DisableShiled"),
        },
        CharBase::calls());
    return &table;
}

// A new reference field needs its own line here, or a clone would go on using the original's
// object.
void Character2::onCloned(const eng::CloneMap& m) {
    trailPos.remap(m);
    spr.remap(m);
    levelController.remap(m);
    circleCollider.remap(m);
    center.remap(m);
    trailHolder.remap(m);
    for (auto& t : trailEffect) t.remap(m);
    deathAnim.remap(m);
}

eng::Vec2 Character2::OrbitCenter() const {
    auto* c = center.get();
    return c ? c->transform.position().xy() : eng::Vec2{};
}

// No frame time enters: the value is applied once a frame. With degreesPerSecond -3, a divider of
// 2 and z = 1 the step is -1.5, which is clockwise; z = 0, as in the default direction, leaves the
// ball still.
float Character2::StepDegrees() const { return degreesPerSecond / play::SpeedDivider() * direction.z; }

eng::Color Character2::GetShownColor() const {
    auto* r = spr.get();
    return r ? r->color : eng::Color::clear();
}

std::string Character2::GetSprite() const {
    auto* r = spr.get();
    return r ? r->sprite : std::string();
}

void Character2::start() {
    // A ball reset before it ever died comes back in the colour it started with.
    lastColor = GetShownColor();
    // Placement only: no trail in this mode.
    eng::Vec2 c = OrbitCenter();
    // update() only rotates, so the distance set here is the one the ball keeps. With the centre
    // at the origin and radius 2 it lands at x = -2, y about -0.00000017.
    transform().setPosition({c.x - radius, c.y + radius * -8.742278e-8f, transform().localPosition.z});
}

void Character2::update() {
    if (isDead || !play::BallMoving()) return;
    // The tap turns the rings; the ball keeps its way.
    if (gameObject().engine().input().pointerDown) play::PlayEffect("tapSound", 0.8f);
    transform().rotateAround(OrbitCenter(), StepDegrees());
}

void Character2::onContact(const eng::Contact& contact) {
    if (!contact.other || contact.otherTag != "Circle") return;
    auto* piece = contact.other->getComponent<RingPiece>();
    auto* lc = levelController.get();
    if (piece && lc) lc->CharCollision(*piece, GetShownColor());
}

void Character2::UpdateColor(eng::Color color) {
    if (auto* r = spr.get()) r->color = color;
}

void Character2::ChangeBallColor(eng::Color newColor) {
    if (auto* r = spr.get()) r->color = newColor;
}

void Character2::UpdateTrail(bool shouldShow, bool shouldUpdateSprite) {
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

void Character2::UpdateCharSprite(std::string charName) {
    if (auto* r = spr.get()) r->sprite = "CharSprites/Chars_General/" + charName;
}

void Character2::LeaveTrail() {
    if (isDead || trailEffect.empty()) return;
    if (trailIndex < 0 || size_t(trailIndex) >= trailEffect.size()) trailIndex = 0;
    auto* piece = trailEffect[size_t(trailIndex)].get();
    // The index moves on before the null test, so an empty slot costs one turn and cannot hold up
    // the cycle. In a pool of four, 3 is followed by 0.
    trailIndex = trailIndex + 1 >= int(trailEffect.size()) ? 0 : trailIndex + 1;
    if (!piece) return;
    eng::killTweens(*piece);
    eng::GameObject& po = piece->gameObject();
    po.transform.localScale = {0.3f, 0.3f, 0.3f};
    auto* anchor = trailPos.get();
    po.transform.setPosition(anchor ? anchor->transform.position() : transform().position());
    eng::scaleTo(po, {0, 0, 0}, 0.45f);
    eng::shakeRotation(po, 0.4f, 90, 10, 90, true);
    piece->color = GetShownColor();
}

void Character2::EnableShiled() { shieldEnabled = true; }
void Character2::DisableShiled() { shieldEnabled = false; }

void Character2::GameEnd() { balldeath::GameEnd(*this); }

void Character2::PlayDeathAnim() { balldeath::PlayDeathAnim(*this); }

void Character2::ReverseAnim() { balldeath::ReverseAnim(*this); }

void Character2::ClearDeathAnim() { balldeath::ClearDeathAnim(*this); }

void Character2::Reset(float spawnDelay) { balldeath::Reset(*this, spawnDelay); }

void Character2::DelayedCharSpawn() {
    // The trail is hidden and the ball's scheduled calls are dropped before it is shown again.
    UpdateTrail(false, false);
    cancelInvoke();
    gameObject().setActive(true);
}

void Character2::CleanUp() {
    cancelInvoke();
    // With the controller gone, a contact that still arrives is ignored by onContact().
    levelController = nullptr;
    gameObject().engine().destroy(&gameObject());
}
