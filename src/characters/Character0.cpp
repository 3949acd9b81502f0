/*
 * Sets the ball's colour and sprite, both tolerating a missing renderer, and instantiates its
 * orbit template.
 */
#include "src/characters/Character0.h"

#include "src/characters/OrbitBallOf.inl"

template class OrbitBallOf<Character0>;

void Character0::UpdateColor(eng::Color color) {
    if (auto* r = spr.get()) r->color = color;
    currentColor = color;
    UpdateTrail(true, false);
}

// Unlike UpdateColor, makes no trail refresh of its own.
void Character0::ChangeBallColor(eng::Color newColor) {
    currentColor = newColor;
    if (auto* r = spr.get()) r->color = newColor;
}

void Character0::UpdateCharSprite(std::string charName) {
    // In tutorial mode the sprite and trail stay as they are.
    if (play::IsTutorialMode()) return;
    if (auto* r = spr.get()) r->sprite = "CharSprites/Chars_General/" + charName;
    UpdateTrail(true, true);
}
