#pragma once
// The bodies of OrbitBallOf, included by the one source file of each orbiting ball, which
// instantiates the core for its own class.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "src/characters/BallDeath.h"
#include "src/characters/BallTrail.h"
#include "src/characters/OrbitBallOf.h"
#include "src/play/PlayServices.h"
#include "src/rings/RingPiece.h"

template <class S>
const eng::CallTable* OrbitBallOf<S>::calls() const {
    static const eng::CallTable table(
        {
            eng::call<&S::LeaveTrail>("LeaveTrail"),
            eng::call<&S::ClearDeathAnim>("ClearDeathAnim"),
            eng::call<&S::DelayedCharSpawn>("DelayedCharSpawn"),
            eng::call<&S::ReverseAnim>("ReverseAnim"),
            eng::call<&S::PlayDeathAnim>("PlayDeathAnim"),
            eng::call<&S::EnableShiled>("EnableShiled"),
            eng::call<&S::DisableShiled>("DisableShiled"),
        },
        CharBase::calls());
    return &table;
}

template <class S>
void OrbitBallOf<S>::onCloned(const eng::CloneMap& m) {
    trailPos.remap(m);
    spr.remap(m);
    levelController.remap(m);
    circleCollider.remap(m);
    center.remap(m);
    trailHolder.remap(m);
    for (auto& t : trailEffect) t.remap(m);
    deathAnim.remap(m);
}

template <class S>
eng::Vec2 OrbitBallOf<S>::OrbitCenter() const {
    auto* c = center.get();
    return c ? c->transform.position().xy() : eng::Vec2{};
}

template <class S>
float OrbitBallOf<S>::StepDegrees() const {
    return degreesPerSecond / play::SpeedDivider() * direction.z;
}

template <class S>
eng::Color OrbitBallOf<S>::GetShownColor() const {
    auto* r = spr.get();
    return r ? r->color : eng::Color::clear();
}

template <class S>
std::string OrbitBallOf<S>::GetSprite() const {
    auto* r = spr.get();
    return r ? r->sprite : std::string();
}

template <class S>
void OrbitBallOf<S>::start() {
    // A ball reset before it ever died comes back in the colour it started with.
    lastColor = GetShownColor();
    UpdateRadius(radius);
    UpdateTrail(true, true);
    if constexpr (S::kTrailScalesWithSpeed) this->invokeRepeating("LeaveTrail", 0, S::kTrailInterval * play::SpeedDivider());
    else this->invokeRepeating("LeaveTrail", 0, S::kTrailInterval);
}

template <class S>
void OrbitBallOf<S>::PlaceOnOrbit() {
    eng::Vec2 c = OrbitCenter();
    // The y factor is sin 180 in single precision.
    this->transform().setPosition({c.x - radius, c.y + radius * -8.742278e-8f, this->transform().localPosition.z});
}

template <class S>
void OrbitBallOf<S>::UpdateRadius(float /*updateRadius*/) {
    eng::killTweens(this->gameObject());
    PlaceOnOrbit();
}

template <class S>
void OrbitBallOf<S>::update() {
    if (isDead || !play::BallMoving()) return;
    if (this->gameObject().engine().input().pointerDown) {
        direction = {-direction.x, -direction.y, -direction.z};
        self().OnTurn();
        play::PlayEffect("tapSound", 0.8f);
    }
    this->transform().rotateAround(OrbitCenter(), StepDegrees());
}

template <class S>
void OrbitBallOf<S>::onContact(const eng::Contact& contact) {
    if (!contact.other || contact.otherTag != "Circle") return;
    self().OnTouched(*contact.other);
    auto* piece = contact.other->template getComponent<RingPiece>();
    auto* lc = levelController.get();
    if (piece && lc) lc->CharCollision(*piece, self().GetContactColor());
}

template <class S>
void OrbitBallOf<S>::UpdateTrail(bool shouldShow, bool shouldUpdateSprite) {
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

template <class S>
void OrbitBallOf<S>::LeaveTrail() {
    if (isDead) return;
    if (!S::kTrailWhileHalted && !play::BallMoving()) return;
    auto* piece = balltrail::Next(*this);
    if (!piece) return;
    eng::GameObject& po = piece->gameObject();
    po.transform.setRotation(this->transform().rotation());
    eng::Vec3 s = this->transform().localScale;
    po.transform.localScale = {s.x * 0.75f, s.y * 0.75f, s.z * 0.75f};
    balltrail::PlaceAtAnchor(*this, *piece);
    if (shieldEnabled) eng::scaleTo(po, {0.1f, 0.1f, 0.1f}, 0.5f);
    else eng::scaleTo(po, {0, 0, 0}, 0.45f);
    eng::shakeRotation(po, 0.4f, 90, 10, 90, true);
    // Behind the shield the trail sparkles in the mode's colours.
    auto* lc = levelController.get();
    if (shieldEnabled && lc && !lc->PaletteInUse().empty()) {
        const auto& palette = lc->PaletteInUse();
        int i = this->gameObject().engine().random().range(0, int(palette.size()));
        piece->color = palette[size_t(i)];
    } else {
        piece->color = GetShownColor();
    }
}

template <class S>
void OrbitBallOf<S>::GameEnd() {
    balldeath::GameEnd(self());
}

template <class S>
void OrbitBallOf<S>::PlayDeathAnim() {
    balldeath::PlayDeathAnim(self());
}

template <class S>
void OrbitBallOf<S>::ReverseAnim() {
    balldeath::ReverseAnim(self());
}

template <class S>
void OrbitBallOf<S>::ClearDeathAnim() {
    balldeath::ClearDeathAnim(self());
}

template <class S>
void OrbitBallOf<S>::Reset(float spawnDelay) {
    balldeath::Reset(self(), spawnDelay);
}

template <class S>
void OrbitBallOf<S>::DelayedCharSpawn() {
    this->gameObject().setActive(true);
}

template <class S>
void OrbitBallOf<S>::CleanUp() {
    this->cancelInvoke();
    levelController = nullptr;
    this->gameObject().engine().destroy(&this->gameObject());
}
