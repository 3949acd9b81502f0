#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Animator.h"
#include "src/characters/CharBase.h"

class LevelController4;

// The ball of the fifth mode controller: the classic ball, reporting its contacts to that
// controller with a word in the log. Its trail goes on while the ball is halted, and its shield
// colours come from the controller's own palette.
class Character4 : public CharOf<Character4> {
public:
    eng::ObjectRef trailPos;
    eng::Ref<eng::SpriteRenderer> spr;
    eng::Ref<LevelController4> levelController;
    eng::Ref<eng::Collider2D> circleCollider;
    bool shieldEnabled = false;
    eng::ObjectRef center;
    float degreesPerSecond = -1.0f;
    eng::Vec3 direction{0, 1, 0};  // rotation axis; the sense is the sign of z
    float radius = 0;
    eng::ObjectRef trailHolder;
    std::vector<eng::Ref<eng::SpriteRenderer>> trailEffect;
    int trailIndex = 0;
    eng::Color lastColor;
    bool isDead = false;
    eng::Ref<eng::Animator> deathAnim;
    eng::Color color;  // the colour reported on contact

    static constexpr const char* kDeathAnim = "DeathAnim";
    static constexpr const char* kDeathReverse = "DeathReverse";
    static constexpr float kTrailInterval = 0.06f;  // fixed, whatever the speed
    static constexpr float kPitchSeconds = 0.6f;
    static constexpr float kClearDeathAnimDelay = 0.3f;

    const char* typeName() const override { return "Character4"; }
    const eng::CallTable* calls() const override;
    void onCloned(const eng::CloneMap& m) override;
    void start() override;
    void update() override;
    void onContact(const eng::Contact& contact) override;

    void UpdateRadius(float updateRadius);
    void UpdateColor(eng::Color newColor) override;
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

    // For the state dump.
    eng::Color GetShownColor() const override;
    eng::Color GetContactColor() const override { return color; }
    bool GetIsDead() const override { return isDead; }
    float GetDegreesPerSecond() const override { return degreesPerSecond; }
    bool GetShieldEnabled() const override { return shieldEnabled; }
    std::string GetSprite() const override;
    float GetDirection() const override { return direction.z; }
    eng::Vec2 OrbitCenter() const;
    float StepDegrees() const;
};
