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
// are pulled back in ("DeathReverse"). Switched off until a death.
eng::Animator& AddDeathBurst(eng::Engine& e, eng::GameObject& ball, eng::Color color,
                             const char* deathState, const char* reverseState);

}  // namespace scene_parts
