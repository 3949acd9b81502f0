#include "src/characters/Character2.h"

#include "src/characters/OrbitBallOf.inl"

template class OrbitBallOf<Character2>;

void Character2::start() {
    // A ball reset before it ever died comes back in the colour it started with.
    lastColor = GetShownColor();
    // Placement only: no trail in this mode.
    PlaceOnOrbit();
}

void Character2::update() {
    if (isDead || !play::BallMoving()) return;
    // The tap turns the rings; the ball keeps its way.
    if (gameObject().engine().input().pointerDown) play::PlayEffect("tapSound", 0.8f);
    transform().rotateAround(OrbitCenter(), StepDegrees());
}

void Character2::UpdateColor(eng::Color color) {
    if (auto* r = spr.get()) r->color = color;
}

void Character2::ChangeBallColor(eng::Color newColor) {
    if (auto* r = spr.get()) r->color = newColor;
}

void Character2::UpdateCharSprite(std::string charName) {
    if (auto* r = spr.get()) r->sprite = "CharSprites/Chars_General/" + charName;
}

void Character2::LeaveTrail() {
    if (isDead || trailEffect.empty()) return;
    if (trailIndex < 0 || size_t(trailIndex) >= trailEffect.size()) trailIndex = 0;
    auto* piece = trailEffect[size_t(trailIndex)].get();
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
