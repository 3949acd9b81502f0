#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Animator.h"
#include "src/characters/CharBase.h"

class LevelController2;

// The inverse ball: orbits the centre at a steady speed and never reverses; a tap only plays the
// tap sound, since in this mode the tap turns the rings. It reports every ring piece it touches
// with the colour its picture shows.
class Character2 : public CharOf<Character2> {
public:
    eng::ObjectRef trailPos;
    eng::Ref<eng::SpriteRenderer> spr;       // its colour is the colour reported on contact
    eng::Ref<LevelController2> levelController;
    eng::Ref<eng::Collider2D> circleCollider;  // off while dead
    bool shieldEnabled = false;
    eng::ObjectRef center;
    float degreesPerSecond = -1.0f;          // the step per frame, in degrees
    // The rotation axis; the sense of the orbit is the sign of z (the scene sets (0, 0, 1)).
    eng::Vec3 direction{0, 1, 0};
    float radius = 1.0f;
    eng::ObjectRef trailHolder;
    std::vector<eng::Ref<eng::SpriteRenderer>> trailEffect;
    int trailIndex = 0;
    eng::Color lastColor;
    bool isDead = false;
    eng::Ref<eng::Animator> deathAnim;

    static constexpr const char* kDeathAnim = "DeathAnim";
    static constexpr const char* kDeathReverse = "DeathReverse";
    static constexpr float kPitchSeconds = 0.5f;
    static constexpr float kClearDeathAnimDelay = 0.3f;

    const char* typeName() const override { return "Character2"; }
    const eng::CallTable* calls() const override;
    void onCloned(const eng::CloneMap& m) override;
    void start() override;
    void update() override;
    void onContact(const eng::Contact& contact) override;

    void UpdateColor(eng::Color color) override;
    void ChangeBallColor(eng::Color newColor);
    void UpdateTrail(bool shouldShow, bool shouldUpdateSprite) override;
    void UpdateCharSprite(std::string charName);
    // The narrow trail step; nothing schedules it in this mode.
    void LeaveTrail();
    void EnableShiled();
    void DisableShiled();
    void GameEnd() override;
    void PlayDeathAnim();
    void ReverseAnim();
    void ClearDeathAnim();
    void Reset(float spawnDelay) override;
    void DelayedCharSpawn();
    void CleanUp() override;

    // For the state dump and the autoplayer.
    eng::Color GetShownColor() const override;
    bool GetIsDead() const override { return isDead; }
    float GetDegreesPerSecond() const override { return degreesPerSecond; }
    bool GetShieldEnabled() const override { return shieldEnabled; }
    std::string GetSprite() const override;
    float GetDirection() const override { return direction.z; }
    eng::Vec2 OrbitCenter() const;
    // Degrees the ball turns in the next frame, with its sign (counter-clockwise positive).
    float StepDegrees() const;
};
