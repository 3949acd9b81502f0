#pragma once
#include "engine/core/GameObject.h"
#include "src/scenes/ModeSceneParts.h"

class LevelBase;

namespace scene_parts {

// An orbiting ball of type Ball (an OrbitBallOf) on the classic ball's objects, reporting to `lc`,
// at `degreesPerSecond` and in `color`, which is also the colour it reports until it is given one.
template <class Ball>
Ball& AddClassicBall(eng::Engine& e, eng::GameObject& level, eng::Color color, LevelBase& lc, float degreesPerSecond) {
    ClassicBallParts p = AddClassicBallParts(e, level, color, Ball::kDeathAnim, Ball::kDeathReverse);
    auto& ball = p.ball->addComponent<Ball>();
    ball.trailPos = p.anchor;
    ball.spr = p.sprite;
    ball.levelController = &lc;
    ball.circleCollider = p.collider;
    ball.center = p.center;
    ball.degreesPerSecond = degreesPerSecond;
    ball.direction = kClassicStartDirection;
    ball.radius = kOrbitRadius;
    ball.trailHolder = p.trail;
    ball.trailEffect = p.trailPieces;
    ball.deathAnim = p.death;
    return ball;
}

}  // namespace scene_parts
