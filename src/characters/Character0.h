#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "src/characters/CharBase.h"
#include "engine/ui/Animator.h"

class LevelController0;

// The classic ball: orbits the centre by a fixed step every frame, reverses on every press of the
// pointer, drops a trail, and reports every ring piece it touches to its mode controller, which
// alone decides between score and death.
class Character0 : public CharOf<Character0> {
public:
    eng::ObjectRef trailPos;                        // where trail pieces are dropped (a child)
    eng::Ref<eng::SpriteRenderer> spr;              // the ball's picture; its colour is what shows
    eng::Ref<LevelController0> levelController;
    eng::Ref<eng::Collider2D> circleCollider;       // off while dead
    bool shieldEnabled = false;
    eng::ObjectRef center;                          // centre of the orbit
    float degreesPerSecond = -1.0f;                 // the step per frame, in degrees
    // The rotation axis; the view axis is z, so the sense of the orbit is the sign of z (a scene
    // sets (0, 0, 1)). Every tap negates it.
    eng::Vec3 direction{0, 1, 0};
    float radius = 0;
    eng::ObjectRef trailHolder;                     // parent of the trail pieces
    std::vector<eng::Ref<eng::SpriteRenderer>> trailEffect;  // the pool, used cyclically
    int trailIndex = 0;
    eng::Color lastColor;                           // the shown colour at the moment of death
    bool isDead = false;
    eng::Ref<eng::Animator> deathAnim;              // on the death-effect object
    eng::Color currentColor;                        // the colour reported on contact

    // The death effect's animator states.
    static constexpr const char* kDeathAnim = "DeathAnim";
    static constexpr const char* kDeathReverse = "DeathReverse";
    static constexpr float kTrailInterval = 0.06f;  // before multiplication by the speed divider
    static constexpr float kPitchSeconds = 0.6f;
    static constexpr float kClearDeathAnimDelay = 0.3f;

    const char* typeName() const override { return "Character0"; }
    const eng::CallTable* calls() const override;
    void onCloned(const eng::CloneMap& m) override;
    void start() override;
    void update() override;
    void onContact(const eng::Contact& contact) override;

    void UpdateRadius(float updateRadius);
    void UpdateColor(eng::Color color) override;
    void ChangeBallColor(eng::Color newColor);
    void UpdateTrail(bool shouldShow, bool shouldUpdateSprite) override;
    void UpdateCharSprite(std::string charName);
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
    eng::Color GetContactColor() const override { return currentColor; }
    bool GetIsDead() const override { return isDead; }
    float GetDegreesPerSecond() const override { return degreesPerSecond; }
    bool GetShieldEnabled() const override { return shieldEnabled; }
    std::string GetSprite() const override;
    float GetDirection() const override { return direction.z; }
    // The orbit's centre in world space (the origin without a centre object).
    eng::Vec2 OrbitCenter() const;
    // Degrees the ball turns in the next frame, with its sign (counter-clockwise positive).
    float StepDegrees() const;
};
