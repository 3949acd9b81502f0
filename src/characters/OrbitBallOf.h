#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Animator.h"
#include "src/characters/CharBase.h"
#include "src/play/LevelBase.h"

// What every orbiting ball does the same way: it circles the centre by a fixed step every frame,
// reverses on every press of the pointer, drops a trail, reports every ring piece it touches to its
// mode controller (which alone decides between score and death), carries the shield and dies and
// comes back like every ball (BallDeath.h). A ball derives as
// `class CharacterN : public OrbitBallOf<CharacterN>` and keeps what its mode
// changes: the colour it reports on contact (GetContactColor), how it takes a colour and a picture,
// and, where its mode says so, its start, its step and its trail. The call table reaches the ball's
// own operation where it has one.
//
// The constants a ball may give itself in place of these: kPitchSeconds, kTrailInterval,
// kTrailScalesWithSpeed (the trail's interval is multiplied by the speed divider) and
// kTrailWhileHalted (the trail goes on while the run holds the ball still).
template <class Self>
class OrbitBallOf : public CharOf<Self> {
public:
    using Core = OrbitBallOf;

    eng::ObjectRef trailPos;                   // where trail pieces are dropped (a child)
    eng::Ref<eng::SpriteRenderer> spr;         // the ball's picture; its colour is what shows
    eng::Ref<LevelBase> levelController;       // any mode controller: the ball speaks the contract
    eng::Ref<eng::Collider2D> circleCollider;  // off while dead
    bool shieldEnabled = false;
    eng::ObjectRef center;           // centre of the orbit
    float degreesPerSecond = -1.0f;  // the step per frame, in degrees
    // The rotation axis; the view axis is z, so the sense of the orbit is the sign of z (a scene
    // sets (0, 0, 1)). Every tap negates it.
    eng::Vec3 direction{0, 1, 0};
    float radius = 0;
    eng::ObjectRef trailHolder;                              // parent of the trail pieces
    std::vector<eng::Ref<eng::SpriteRenderer>> trailEffect;  // the pool, used cyclically
    int trailIndex = 0;
    eng::Color lastColor;  // the shown colour at the moment of death
    bool isDead = false;
    eng::Ref<eng::Animator> deathAnim;  // on the death-effect object

    // The death effect's animator states.
    static constexpr const char* kDeathAnim = "DeathAnim";
    static constexpr const char* kDeathReverse = "DeathReverse";
    static constexpr float kTrailInterval = 0.06f;
    static constexpr bool kTrailScalesWithSpeed = true;
    static constexpr bool kTrailWhileHalted = false;
    static constexpr float kPitchSeconds = 0.6f;
    static constexpr float kClearDeathAnimDelay = 0.3f;

    const eng::CallTable* calls() const override;
    void onCloned(const eng::CloneMap& m) override;
    void start() override;
    void update() override;
    void onContact(const eng::Contact& contact) override;

    // Places the ball on its orbit at 180 degrees, stopping its tweens.
    void UpdateRadius(float updateRadius);
    void UpdateTrail(bool shouldShow, bool shouldUpdateSprite) override;
    void LeaveTrail();
    void EnableShiled() { shieldEnabled = true; }
    void DisableShiled() { shieldEnabled = false; }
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
    // The orbit's centre in world space (the origin without a centre object).
    eng::Vec2 OrbitCenter() const;
    // Degrees the ball turns in the next frame, with its sign (counter-clockwise positive).
    float StepDegrees() const;

protected:
    // On the circle at 180 degrees, left of the centre.
    void PlaceOnOrbit();
    // A touched object worth a word (the fifth ball logs it); nothing by default.
    void OnTouched(const eng::GameObject& /*other*/) {}
    // A tap has turned the ball: its picture is mirrored, so it faces its new way.
    void OnTurn() { this->transform().localScale.y = -this->transform().localScale.y; }

    Self& self() { return static_cast<Self&>(*this); }
    const Self& self() const { return static_cast<const Self&>(*this); }
};
