/*
 * Adds to the shared orbit core a log line for touched objects, and colour and picture setters
 * that refresh the trail; the colour set is also the one contacts report.
 */
#include "src/characters/Character4.h"

#include "engine/log/Log.h"
#include "src/characters/OrbitBallOf.inl"

template class OrbitBallOf<Character4>;

void Character4::OnTouched(const eng::GameObject& other) { eng::log().info(other.name); }

void Character4::UpdateColor(eng::Color newColor) {
    if (auto* r = spr.get()) r->color = newColor;
    color = newColor;
    UpdateTrail(true, false);
}

void Character4::UpdateCharSprite(std::string charName) {
    if (auto* r = spr.get()) r->sprite = "CharSprites/Chars_General/" + charName;
    eng::log().info("UpdateCharacterSprite");
    UpdateTrail(true, true);
}
