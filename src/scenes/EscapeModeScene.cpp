#include "src/scenes/EscapeModeScene.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "src/art/ArtPaths.h"
#include "src/art/EscapeShapeArt.h"
#include "src/art/GameArt.h"
#include "src/characters/Character3.h"
#include "src/config/GameConfig.h"
#include "src/modes/LevelController3.h"
#include "src/rings/Ring3.h"
#include "src/scenes/ClassicBall.h"
#include "src/scenes/ModeSceneParts.h"
#include "src/themes/DayNightThemeController.h"

namespace {

// The play field as in the classic scene: the ball orbits 1.5 from the centre. A shape's inner
// edge (4.05 at scale 1) meets the ball's outer side at scale 0.43; from the shared start scale of
// 1 that is some 370 ticks, 6.2 s at normal speed, and a new shape follows every 2.08 s.
constexpr eng::Vec2 kOrbitCenter{0, 0};
constexpr float kOrbitRadius = 1.5f;
constexpr float kBallScale = 0.6f;
constexpr float kBallColliderRadius = 0.4f;  // in the 1x1 picture: 0.24 world units at kBallScale
// The escape ball turns slower than the classic one: a shape's pass over the orbit, once the ball
// is in its gap, takes about 23 frames, and in them the ball must stay inside an opening of 45 to
// 180 degrees.
constexpr float kBallSpeed = -2.5f;
constexpr eng::Vec3 kStartDirection{0, 0, 1};
// The ball keeps one colour in each look: a slate on the light ground, a pale slate on the dark
// one (about 5:1 and 8:1 against the ground), the same whatever the theme.
constexpr eng::Color kBallColor{0.36f, 0.40f, 0.52f, 1};
constexpr eng::Color kBallNightColor{0.66f, 0.70f, 0.84f, 1};
constexpr int kTrailPieces = 10;  // a piece lives 0.45 s and one is dropped every 0.05 s
constexpr eng::Vec2 kTrailAnchor{0, -0.3f};
constexpr float kShapeStartScale = 1.0f;  // every kind starts here
constexpr float kCameraSize = 5;

// Draw order: shapes, trail, ball, death burst (the trail and the burst at the ring scenes' orders).
constexpr int kShapeOrder = 0;
constexpr int kBallOrder = 3;

// One kind: the picture, a solid collider that is its walls, and a child whose trigger collider
// covers every gap. Both carry the tag "Circle".
eng::GameObject& ShapeTemplate(eng::Engine& e, int kind) {
    auto& t = e.createTemplate("ShapeTemplate_" + std::to_string(kind));
    t.tag = "Circle";
    t.transform.localScale = {kShapeStartScale, kShapeStartScale, kShapeStartScale};
    auto& r = t.addComponent<eng::SpriteRenderer>(art::paths::escapeShape(kind));
    r.sortingOrder = kShapeOrder;
    eng::ColliderShape walls;
    for (const auto& part : art::makeEscapeShape(kind).convexParts) walls.addPart(part);
    t.addComponent<eng::Collider2D>(std::move(walls));
    auto& gaps = e.createObject("Gaps", &t);
    gaps.tag = "Circle";
    eng::ColliderShape zones;
    for (const auto& part : art::escapeShapeTriggers(kind)) zones.addPart(part);
    zones.setTrigger(true);
    gaps.addComponent<eng::Collider2D>(std::move(zones));
    auto& shape = t.addComponent<Ring3>();
    shape.spr = &r;
    shape.shape = kind;
    return t;
}

}  // namespace

void buildEscapeModeScene(eng::Engine& e, const GameConfig& config) {
    if (!eng::Camera::main(e)) {
        auto& cam = e.createObject("Main Camera");
        cam.transform.localPosition = {kOrbitCenter.x, kOrbitCenter.y, -10};
        cam.addComponent<eng::Camera>().size = kCameraSize;
    }

    auto& level = e.createObject("LevelController");
    auto& lc = level.addComponent<LevelController3>();

    auto& center = e.createObject("Center", &level);
    center.transform.localPosition = {kOrbitCenter.x, kOrbitCenter.y, 0};

    auto& trail = e.createObject("TrailHolder", &level);
    std::vector<eng::Ref<eng::SpriteRenderer>> trailPieces = scene_parts::AddTrail(e, trail, kTrailPieces);

    auto& ballObj = e.createObject("Character", &level);
    ballObj.transform.localScale = {kBallScale, kBallScale, kBallScale};
    const std::string firstCharacter = art::characterNames().empty() ? "" : art::characterNames().front();
    auto& ballSprite = ballObj.addComponent<eng::SpriteRenderer>(art::paths::character(firstCharacter), kBallColor);
    ballSprite.sortingOrder = kBallOrder;
    DayNightThemeController::Add(ballObj, DayNightThemeController::ObjectType::Sprite, kBallColor, kBallNightColor);
    auto& collider = ballObj.addComponent<eng::Collider2D>(eng::ColliderShape::circle(kBallColliderRadius).setBody(true));
    auto& anchor = e.createObject("TrailPos", &ballObj);
    anchor.transform.localPosition = {kTrailAnchor.x, kTrailAnchor.y, 0};
    auto& death = scene_parts::AddDeathBurst(e, ballObj, kBallColor, Character3::kDeathAnim, Character3::kDeathReverse,
                                             &kBallNightColor);

    auto& ball = scene_parts::AddOrbitBall<Character3>(
        {&center, &trail, trailPieces, &ballObj, &ballSprite, &collider, &anchor, &death}, lc, kBallSpeed, kStartDirection,
        kOrbitRadius);

    lc.character = &ball;
    lc.colorPaletteNew = config.DefaultPalette();
    lc.ShapeTemplate_0 = &ShapeTemplate(e, 0);
    lc.ShapeTemplate_1 = &ShapeTemplate(e, 1);
    lc.ShapeTemplate_2 = &ShapeTemplate(e, 2);
    lc.ShapeTemplate_3 = &ShapeTemplate(e, 3);
    lc.ShapeTemplate_4 = &ShapeTemplate(e, 4);
    lc.ShapeTemplate_5 = &ShapeTemplate(e, 5);
    lc.totalShapes = art::kEscapeShapeKinds;
}
