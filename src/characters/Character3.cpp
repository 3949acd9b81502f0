#include "src/characters/Character3.h"

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "src/characters/BallDeath.h"
#include "src/characters/BallTrail.h"
#include "src/characters/MusicPitch.h"
#include "src/modes/LevelController3.h"
#include "src/play/PlayServices.h"

const eng::CallTable* Character3::calls() const {
    static const eng::CallTable table(
        {
            eng::call<&Character3::LeaveTrail>("LeaveTrail"),
            eng::call<&Character3::ClearDeathAnim>("ClearDeathAnim"),
            eng::call<&Character3::DelayedCharSpawn>("DelayedCharSpawn"),
            eng::call<&Character3::ReverseAnim>("ReverseAnim"),
            eng::call<&Character3::PlayDeathAnim>("PlayDeathAnim"),
        },
        CharBase::calls());
    return &table;
}

void Character3::onCloned(const eng::CloneMap& m) {
    trailPos.remap(m);
    spr.remap(m);
    levelController.remap(m);
    circleCollider.remap(m);
    center.remap(m);
    trailHolder.remap(m);
    for (auto& t : trailEffect) t.remap(m);
    deathAnim.remap(m);
}

eng::Vec2 Character3::OrbitCenter() const {
    auto* c = center.get();
    return c ? c->transform.position().xy() : eng::Vec2{};
}

float Character3::StepDegrees() const { return degreesPerSecond / play::SpeedDivider() * direction.z; }

eng::Color Character3::GetShownColor() const {
    auto* r = spr.get();
    return r ? r->color : eng::Color::clear();
}

std::string Character3::GetSprite() const {
    auto* r = spr.get();
    return r ? r->sprite : std::string();
}

void Character3::start() {
    // A ball reset before it ever died comes back in the colour it started with.
    lastColor = GetShownColor();
    UpdateRadius(radius);
    UpdateTrail(true, true);
    invokeRepeating("LeaveTrail", 0, kTrailInterval);
}

void Character3::UpdateRadius(float updateRadius) {
    eng::killTweens(gameObject());
    eng::Vec2 c = OrbitCenter();
    // On the circle at 180 degrees, left of the centre (the y factor is sin 180 in single precision).
    transform().setPosition({c.x - updateRadius, c.y + updateRadius * -8.742278e-8f, transform().localPosition.z});
}

void Character3::update() {
    if (isDead || !play::BallMoving()) return;
    if (gameObject().engine().input().pointerDown) {
        // The trail leaves from behind the ball, which is now the other side.
        if (auto* anchor = trailPos.get()) anchor->transform.localPosition.y = -anchor->transform.localPosition.y;
        play::PlayEffect("tapSound", 0.8f);
        direction = {-direction.x, -direction.y, -direction.z};
    }
    transform().rotateAround(OrbitCenter(), StepDegrees());
}

void Character3::onContact(const eng::Contact& contact) {
    // After a death the rest of the frame's contacts mean nothing.
    if (isDead || !contact.other || contact.otherTag != "Circle") return;
    if (auto* lc = levelController.get()) lc->GameEnd();
}

void Character3::onTrigger(const eng::Contact& contact) {
    if (isDead || !contact.other || contact.otherTag != "Circle") return;
    if (auto* lc = levelController.get()) lc->UpdateRingSpeed(Ring3::kEnteredSpeed);
}

void Character3::UpdateColor(eng::Color color) {
    if (auto* r = spr.get()) r->color = color;
    UpdateTrail(true, false);
}

void Character3::ChangeBallColor(eng::Color newColor) {
    if (auto* r = spr.get()) r->color = newColor;
}

void Character3::UpdateTrail(bool shouldShow, bool shouldUpdateSprite) {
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

void Character3::UpdateCharSprite(std::string charName) {
    if (auto* r = spr.get()) r->sprite = "CharSprites/Chars_General/" + charName;
    UpdateTrail(true, true);
}

void Character3::LeaveTrail() {
    if (auto* piece = balltrail::Next(*this)) balltrail::Narrow(*this, *piece, kTrailScale, kTrailSeconds);
}

void Character3::GameEnd() { balldeath::GameEnd(*this); }

void Character3::PlayDeathAnim() { balldeath::PlayDeathAnim(*this); }

void Character3::ReverseAnim() { balldeath::ReverseAnim(*this); }

void Character3::ClearDeathAnim() { balldeath::ClearDeathAnim(*this); }

void Character3::Reset(float spawnDelay) { balldeath::Reset(*this, spawnDelay); }

void Character3::DelayedCharSpawn() { gameObject().setActive(true); }

void Character3::CleanUp() {
    cancelInvoke();
    eng::killTweens(gameObject());
    levelController = nullptr;
    gameObject().engine().destroy(&gameObject());
}
