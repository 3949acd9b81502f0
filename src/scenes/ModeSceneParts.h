#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class Engine;
class GameObject;
class Animator;
class SpriteRenderer;
}  // namespace eng
struct GameConfig;
class RingPiece;
namespace eng {
class Collider2D;
}

// What the ring modes' scenes are built from: the camera a mode scene brings when it is built
// alone, ring pieces, and the ball's trail and death burst.
namespace scene_parts {

// Draw order: rings, their colour marks, trail, ball and its mark, death burst.
inline constexpr int kRingOrder = 0;
inline constexpr int kRingMarkOrder = 1;
inline constexpr int kTrailOrder = 2;
inline constexpr int kBallOrder = 3;
inline constexpr int kDeathOrder = 4;
inline constexpr float kCameraSize = 5;

// A camera at the centre unless the main scene brought one.
void EnsureCamera(eng::Engine& e);
// The pieces of a normal ring of `slots` pieces, made children of `ring`: tag "Circle", a solid
// collider that is the drawn shape, and the mark that tells the piece's colour by its shape.
std::vector<eng::Ref<RingPiece>> AddNormalPieces(eng::Engine& e, eng::GameObject& ring, int slots);
// The six full-colour pieces of the rainbow ring, with a day and a night picture per theme.
std::vector<eng::Ref<RingPiece>> AddRainbowPieces(eng::Engine& e, eng::GameObject& ring, const GameConfig& config);
// `count` trail pieces, scale 0, under a holder object in world space.
std::vector<eng::Ref<eng::SpriteRenderer>> AddTrail(eng::Engine& e, eng::GameObject& holder, int count);
// The death burst on a child "DeathEffect" of the ball: shards that fly out ("DeathAnim") and
// are pulled back in ("DeathReverse"). Switched off until a death. With a night colour the shards
// keep one colour a look, as a ball that keeps its colour does.
eng::Animator& AddDeathBurst(eng::Engine& e, eng::GameObject& ball, eng::Color color, const char* deathState,
                             const char* reverseState, const eng::Color* nightColor = nullptr);

// The classic rings' templates: "ringTemplate_" + slots (4, 5 or 6 pieces) and
// "ringTemplate_rainbow" (six pieces; its colour list stays empty, so with a rainbow ring in front
// the ball takes any palette colour).
eng::GameObject& ClassicRingTemplate(eng::Engine& e, int slots);
eng::GameObject& ClassicRainbowTemplate(eng::Engine& e, const GameConfig& config);

// The classic ball's objects under the "LevelController" object: the orbit's centre, the trail in
// world space, the ball "Character" with its picture in `color` (the first character's), collider,
// colour mark, trail anchor and death burst. ClassicBall.h puts a ball on them.
struct ClassicBallParts {
    eng::GameObject* center = nullptr;
    eng::GameObject* trail = nullptr;
    std::vector<eng::Ref<eng::SpriteRenderer>> trailPieces;
    eng::GameObject* ball = nullptr;
    eng::SpriteRenderer* sprite = nullptr;
    eng::Collider2D* collider = nullptr;
    eng::GameObject* anchor = nullptr;
    eng::Animator* death = nullptr;
};
ClassicBallParts AddClassicBallParts(eng::Engine& e, eng::GameObject& level, eng::Color color, const char* deathState,
                                     const char* reverseState);

// The classic play field, in world units (the view is 5 above and below the centre, 3.33 to each
// side). A ring's inner edge (4.15 at scale 1) meets the ball's outer side at scale
// (kOrbitRadius + ball radius) / 4.15, about 0.41: some 3 s after it spawns at normal speed, far
// from the 0.1 at which an unresolved ring is taken away.
inline constexpr float kOrbitRadius = 1.5f;
// The ball starts turning clockwise (up from its place left of the centre).
inline constexpr eng::Vec3 kClassicStartDirection{0, 0, 1};

}  // namespace scene_parts
