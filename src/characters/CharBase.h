#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// The contract of every mode's character (the ball). The contact handler is the engine's
// onContact(const eng::Contact&), which each character overrides. A character whose colour counts
// shows its colour's shape with a ColorMark on its sprite (ColorMark::Add in its scene builder).
class CharBase : public eng::Component {
public:
    // The run has ended by a death: play the death effect.
    virtual void GameEnd() = 0;
    // Take a new colour for the coming ring.
    virtual void UpdateColor(eng::Color color) = 0;
    // Refresh the trail's look.
    virtual void UpdateTrail(bool shouldShow, bool shouldUpdateSprite) = 0;
    // Back to life after spawnDelay seconds.
    virtual void Reset(float spawnDelay) = 0;
    // The mode is being unloaded: stop and destroy.
    virtual void CleanUp() = 0;

    // Reachable by name: "GameEnd", "Reset" (float), "CleanUp".
    const eng::CallTable* calls() const override;

    // For the state dump (the ball section); the defaults suit a character without the field.
    virtual eng::Color GetShownColor() const { return eng::Color::clear(); }
    virtual eng::Color GetContactColor() const { return GetShownColor(); }
    virtual bool GetIsDead() const { return false; }
    virtual float GetDegreesPerSecond() const { return 0; }
    virtual bool GetShieldEnabled() const { return false; }
    virtual std::string GetSprite() const { return {}; }
    // The sense of the movement: the z of the rotation axis (+1 or -1).
    virtual float GetDirection() const { return 1; }
};

// Characters derive through this to get their copy like ComponentOf gives it.
template <class T>
class CharOf : public CharBase {
public:
    std::unique_ptr<eng::Component> clone() const override { return std::make_unique<T>(static_cast<const T&>(*this)); }
};
