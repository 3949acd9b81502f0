#pragma once
#include <string>

#include "engine/core/Math.h"
#include "src/characters/OrbitBallOf.h"

class Character0;
extern template class OrbitBallOf<Character0>;

// The classic ball: orbits the centre by a fixed step every frame, reverses on every press of the
// pointer, drops a trail, and reports every ring piece it touches to its mode controller, which
// alone decides between score and death (OrbitBallOf). It reports the colour it was last given,
// and keeps its picture through the tutorial.
class Character0 : public OrbitBallOf<Character0> {
public:
    eng::Color currentColor;  // the colour reported on contact

    const char* typeName() const override { return "Character0"; }

    void UpdateColor(eng::Color color) override;
    void ChangeBallColor(eng::Color newColor);
    void UpdateCharSprite(std::string charName);

    eng::Color GetContactColor() const override { return currentColor; }
};
