#pragma once
#include "engine/core/GameObject.h"
#include "src/scenes/ModeSceneParts.h"

class LevelBase;

namespace scene_parts {

// An orbiting ball of type Ball put on its objects `p`, reporting to `lc`, at `degreesPerSecond`,
// starting the way `direction` turns, `radius` from the centre.
template <class Ball, class Controller>
Ball& AddOrbitBall(const ClassicBallParts& p, Controller& lc, float degreesPerSecond, eng::Vec3 direction, float radius) {
    auto& ball = p.ball->addComponent<Ball>();
    ball.trailPos = p.anchor;
    ball.spr = p.sprite;
    ball.levelController = &lc;
    ball.circleCollider = p.collider;
    ball.center = p.center;
    ball.degreesPerSecond = degreesPerSecond;
    ball.direction = direction;
    ball.radius = radius;
    ball.trailHolder = p.trail;
    ball.trailEffect = p.trailPieces;
    ball.deathAnim = p.death;
    return ball;
}

// An orbiting ball of type Ball (an OrbitBallOf) on the classic ball's objects, reporting to `lc`,
// at `degreesPerSecond` and in `color`, which is also the colour it reports until it is given one.
template <class Ball>
Ball& AddClassicBall(eng::Engine& e, eng::GameObject& level, eng::Color color, LevelBase& lc, float degreesPerSecond) {
    return AddOrbitBall<Ball>(AddClassicBallParts(e, level, color, Ball::kDeathAnim, Ball::kDeathReverse), lc, degreesPerSecond,
                              kClassicStartDirection, kOrbitRadius);
}

}  // namespace scene_parts
