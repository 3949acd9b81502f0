#pragma once
#include <string>

#include "engine/core/Math.h"
#include "src/characters/OrbitBallOf.h"

class Character3;
extern template class OrbitBallOf<Character3>;

// The ball of the escape mode: orbits the centre and reverses on every press like the classic ball,
// but any touch of a shape's solid part ends the run, and slipping into a gap speeds the front
// shape on its way. Its narrow trail leaves from behind it, so a tap moves the trail's anchor to
// the other side; its picture is never mirrored, it keeps one colour and carries no shield (its
// call table has no shield operations).
class Character3 : public OrbitBallOf<Character3> {
public:
    static constexpr float kTrailInterval = 0.05f;  // fixed, whatever the speed
    static constexpr bool kTrailScalesWithSpeed = false;
    static constexpr float kTrailScale = 0.3f;
    static constexpr float kTrailSeconds = 0.45f;
    static constexpr float kPitchSeconds = 0.5f;

    const char* typeName() const override { return "Character3"; }
    const eng::CallTable* calls() const override;
    void onContact(const eng::Contact& contact) override;
    void onTrigger(const eng::Contact& contact) override;

    void UpdateColor(eng::Color color) override;
    void ChangeBallColor(eng::Color newColor);
    void UpdateCharSprite(std::string charName);
    void LeaveTrail();
    void CleanUp() override;

private:
    friend Core;
    // The trail leaves from behind the ball, which is now the other side.
    void OnTurn();
};
