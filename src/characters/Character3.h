#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Animator.h"
#include "src/characters/CharBase.h"

class LevelController3;

// The ball of the escape mode: orbits the centre and reverses on every press like the classic ball,
// but any touch of a shape's solid part ends the run, and slipping into a gap speeds the front
// shape on its way. Its narrow trail leaves from behind it, so a tap moves the trail's anchor to
// the other side; its picture is never mirrored and it keeps one colour.
class Character3 : public CharOf<Character3> {
public:
    eng::ObjectRef trailPos;            // where trail pieces are dropped (a child)
    eng::Ref<eng::SpriteRenderer> spr;  // the ball's picture; its colour is what shows
    eng::Ref<LevelController3> levelController;
    eng::Ref<eng::Collider2D> circleCollider;  // off while dead
    eng::ObjectRef center;                     // centre of the orbit
    float degreesPerSecond = -1.0f;            // the step per frame, in degrees
    eng::Vec3 direction{0, 1, 0};              // rotation axis; the sense is the sign of z
    float radius = 1.0f;
    eng::ObjectRef trailHolder;                              // parent of the trail pieces
    std::vector<eng::Ref<eng::SpriteRenderer>> trailEffect;  // the pool, used cyclically
    int trailIndex = 0;
    eng::Color lastColor;  // the shown colour at the moment of death
    bool isDead = false;
    eng::Ref<eng::Animator> deathAnim;  // on the death-effect object

    static constexpr const char* kDeathAnim = "DeathAnim";
    static constexpr const char* kDeathReverse = "DeathReverse";
    static constexpr float kTrailInterval = 0.05f;  // fixed, whatever the speed
    static constexpr float kTrailScale = 0.3f;
    static constexpr float kTrailSeconds = 0.45f;
    static constexpr float kPitchSeconds = 0.5f;
    static constexpr float kClearDeathAnimDelay = 0.3f;

    const char* typeName() const override { return "Character3"; }
    const eng::CallTable* calls() const override;
    void onCloned(const eng::CloneMap& m) override;
    void start() override;
    void update() override;
    void onContact(const eng::Contact& contact) override;
    void onTrigger(const eng::Contact& contact) override;

    // Places the ball on its orbit, updateRadius from the centre.
    void UpdateRadius(float updateRadius);
    void UpdateColor(eng::Color color) override;
    void ChangeBallColor(eng::Color newColor);
    void UpdateTrail(bool shouldShow, bool shouldUpdateSprite) override;
    void UpdateCharSprite(std::string charName);
    void LeaveTrail();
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
    std::string GetSprite() const override;
    float GetDirection() const override { return direction.z; }
    // The orbit's centre in world space (the origin without a centre object).
    eng::Vec2 OrbitCenter() const;
    // Degrees the ball turns in the next frame, with its sign (counter-clockwise positive).
    float StepDegrees() const;
};
