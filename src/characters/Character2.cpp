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
    if (auto* piece = balltrail::Next(*this)) balltrail::Narrow(*this, *piece, 0.3f, 0.45f);
}
