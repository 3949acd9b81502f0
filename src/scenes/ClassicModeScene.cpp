#include "src/scenes/ClassicModeScene.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "src/access/ColorMark.h"
#include "src/art/ArtPaths.h"
#include "src/art/GameArt.h"
#include "src/characters/Character0.h"
#include "engine/ui/Animator.h"
#include "src/game/GameConfig.h"
#include "src/game/GameController.h"
#include "src/modes/LevelController0.h"
#include "src/rings/Ring.h"
#include "src/scenes/ModeSceneParts.h"

namespace {

// The play field, in world units (the view is 5 above and below the centre, 3.33 to each side).
// A ring's inner edge (4.15 at scale 1) meets the ball's outer side at scale
// (kOrbitRadius + ball radius) / 4.15, about 0.41: some 3 s after it spawns at normal speed, far
// from the 0.1 at which an unresolved ring is taken away.
constexpr eng::Vec2 kOrbitCenter{0, 0};
constexpr float kOrbitRadius = 1.5f;
constexpr float kBallScale = 0.6f;
constexpr float kBallColliderRadius = 0.4f;  // in the 1x1 picture: 0.24 world units at kBallScale
// The ball starts turning clockwise (up from its place left of the centre) at the classic speed.
constexpr eng::Vec3 kStartDirection{0, 0, 1};
// The ball starts left of the centre facing up: outward is its -x, a quarter turn counter-clockwise.
constexpr float kBallMarkTurn = 90;
constexpr int kTrailPieces = 10;  // a piece lives 0.45 s and one is dropped every 0.078 s
constexpr eng::Vec2 kTrailAnchor{0, -0.3f};  // behind the ball's picture, which faces +y

eng::GameObject& NormalTemplate(eng::Engine& e, int slots) {
    auto& t = e.createTemplate("ringTemplate_" + std::to_string(slots));
    auto& ring = t.addComponent<Ring>();
    ring.totalParts = slots;
    ring.spr = scene_parts::AddNormalPieces(e, t, slots);
    return t;
}

eng::GameObject& RainbowTemplate(eng::Engine& e, const GameConfig& config) {
    auto& t = e.createTemplate("ringTemplate_rainbow");
    auto& ring = t.addComponent<Ring>();
    ring.totalParts = 6;
    // Its colour list stays empty: with a rainbow ring in front the ball takes any palette colour.
    ring.spr = scene_parts::AddRainbowPieces(e, t, config);
    return t;
}

}  // namespace

void buildClassicModeScene(eng::Engine& e, const GameConfig& config) {
    // The main scene brings the camera; a mode scene built on its own brings one so it can be seen.
    scene_parts::EnsureCamera(e);

    const std::vector<eng::Color>& palette = config.DefaultPalette();
    const eng::Color ballColor = palette.empty() ? eng::Color::white() : palette.front();

    auto& level = e.createObject("LevelController");
    auto& lc = level.addComponent<LevelController0>();

    auto& center = e.createObject("Center", &level);
    center.transform.localPosition = {kOrbitCenter.x, kOrbitCenter.y, 0};

    // The trail pieces lie in world space, outside the ball.
    auto& trail = e.createObject("TrailHolder", &level);
    std::vector<eng::Ref<eng::SpriteRenderer>> trailPieces = scene_parts::AddTrail(e, trail, kTrailPieces);

    auto& ballObj = e.createObject("Character", &level);
    ballObj.transform.localScale = {kBallScale, kBallScale, kBallScale};
    const std::string firstCharacter = art::characterNames().empty() ? "" : art::characterNames().front();
    auto& ballSprite = ballObj.addComponent<eng::SpriteRenderer>(art::paths::character(firstCharacter), ballColor);
    ballSprite.sortingOrder = scene_parts::kBallOrder;
    auto& collider = ballObj.addComponent<eng::Collider2D>(
        eng::ColliderShape::circle(kBallColliderRadius).setBody(true));

    // The ball's up is its way ahead, so outward is a quarter turn from it: the mark then stands as
    // the mark of the piece the ball meets does.
    ColorMark::Add(e, ballObj, ballSprite, {0, 0}, kBallMarkTurn, scene_parts::kBallOrder);

    auto& anchor = e.createObject("TrailPos", &ballObj);
    anchor.transform.localPosition = {kTrailAnchor.x, kTrailAnchor.y, 0};

    auto& death = scene_parts::AddDeathBurst(e, ballObj, ballColor, Character0::kDeathAnim, Character0::kDeathReverse);

    auto& ball = ballObj.addComponent<Character0>();
    ball.trailPos = &anchor;
    ball.spr = &ballSprite;
    ball.levelController = &lc;
    ball.circleCollider = &collider;
    ball.center = &center;
    ball.degreesPerSecond = GameController::CHARACTER_SPEED;
    ball.direction = kStartDirection;
    ball.radius = kOrbitRadius;
    ball.trailHolder = &trail;
    ball.trailEffect = trailPieces;
    ball.deathAnim = &death;
    ball.currentColor = ballColor;

    lc.character = &ball;
    lc._character0 = &ball;
    lc.colorPaletteNew = palette;
    lc.ringTemplate_4 = &NormalTemplate(e, 4);
    lc.ringTemplate_5 = &NormalTemplate(e, 5);
    lc.ringTemplate_6 = &NormalTemplate(e, 6);
    lc.ringTemplate_rainbow = &RainbowTemplate(e, config);
}
