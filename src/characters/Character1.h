#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "src/characters/CharBase.h"

class LevelBase;

// The tik-tok hand: spins in place about its pivot and reverses its spin on every press of the
// pointer. The collider at its tip meets the one ring of the mode; the hand reports the piece to
// its mode controller with the colour it was last given. It has no dead state: a death switches
// the whole hand off and a reset switches it on again.
class Character1 : public CharOf<Character1> {
public:
    eng::Ref<eng::SpriteRenderer> spr;
    eng::Ref<LevelBase> levelController;  // the tik-tok mode's
    bool shieldEnabled = false;
    float degreesPerSecond = -4.0f;  // the step per frame, in degrees
    // The spin axis; the view axis is z, so the sense is the sign of z (the scene sets (0, 0, 1)).
    eng::Vec3 direction{0, 1, 0};

    static constexpr float kPitchSeconds = 0.5f;
    static constexpr float kClearDeathAnimDelay = 0.3f;

    const char* typeName() const override { return "Character1"; }
    const eng::CallTable* calls() const override;
    void onCloned(const eng::CloneMap& m) override;
    void update() override;
    void onContact(const eng::Contact& contact) override;

    void UpdateColor(eng::Color color) override;
    void ChangeBallColor(eng::Color newColor);
    void UpdateTrail(bool shouldShow, bool shouldUpdateSprite) override;
    void UpdateCharSprite(std::string charName);
    void EnableShiled();
    void DisableShiled();
    void GameEnd() override;
    void ReverseAnim();
    void ClearDeathAnim();
    void Reset(float spawnDelay) override;
    void DelayedCharSpawn();
    void CleanUp() override;

    // For the state dump and the autoplayer.
    eng::Color GetShownColor() const override;
    eng::Color GetContactColor() const override { return currentColor; }
    float GetDegreesPerSecond() const override { return degreesPerSecond; }
    bool GetShieldEnabled() const override { return shieldEnabled; }
    std::string GetSprite() const override;
    float GetDirection() const override { return direction.z; }
    // Degrees the hand turns in the next frame, with its sign (counter-clockwise positive).
    float StepDegrees() const;

private:
    eng::Color currentColor;  // the colour reported on contact
};
