#pragma once
#include <string>

#include "engine/core/Math.h"
#include "src/characters/OrbitBallOf.h"

class Character4;
extern template class OrbitBallOf<Character4>;

// The ball of the fifth mode controller: the classic ball, reporting its contacts to that
// controller with a word in the log. Its trail goes on while the ball is halted, at a fixed
// interval, and its shield colours come from the controller's own palette.
class Character4 : public OrbitBallOf<Character4> {
public:
    eng::Color color;  // the colour reported on contact

    static constexpr bool kTrailScalesWithSpeed = false;
    static constexpr bool kTrailWhileHalted = true;

    const char* typeName() const override { return "Character4"; }

    void UpdateColor(eng::Color newColor) override;
    void UpdateCharSprite(std::string charName);

    eng::Color GetContactColor() const override { return color; }

private:
    friend Core;
    void OnTouched(const eng::GameObject& other);
};
