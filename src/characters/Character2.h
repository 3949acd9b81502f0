#pragma once
#include <string>

#include "engine/core/Math.h"
#include "src/characters/OrbitBallOf.h"

class Character2;
extern template class OrbitBallOf<Character2>;

// The inverse ball: orbits the centre at a steady speed and never reverses; a tap only plays the
// tap sound, since in this mode the tap turns the rings. It reports every ring piece it touches
// with the colour its picture shows, and drops no trail of its own accord.
class Character2 : public OrbitBallOf<Character2> {
public:
    static constexpr float kPitchSeconds = 0.5f;

    Character2() { radius = 1.0f; }

    const char* typeName() const override { return "Character2"; }
    void start() override;
    void update() override;

    void UpdateColor(eng::Color color) override;
    void ChangeBallColor(eng::Color newColor);
    void UpdateCharSprite(std::string charName);
    // The narrow trail step; nothing schedules it in this mode.
    void LeaveTrail();
};
