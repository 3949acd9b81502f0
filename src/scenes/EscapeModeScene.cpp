#include "src/scenes/EscapeModeScene.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Animator.h"
#include "src/art/ArtPaths.h"
#include "src/art/EscapeShapeArt.h"
#include "src/art/GameArt.h"
#include "src/characters/Character3.h"
#include "src/config/GameConfig.h"
#include "src/modes/LevelController3.h"
#include "src/rings/Ring3.h"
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
constexpr float kBurstRest = 0.3f;
constexpr float kBurstWide = 2.4f;
constexpr float kBurstTurn = 60;
constexpr float kBurstSeconds = 0.6f;
constexpr float kRewindSeconds = 0.3f;

// Draw order: shapes, trail, ball, death burst.
constexpr int kShapeOrder = 0;
constexpr int kTrailOrder = 2;
constexpr int kBallOrder = 3;
constexpr int kDeathOrder = 4;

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

eng::Animator& DeathBurst(eng::Engine& e, eng::GameObject& ball) {
    auto& burst = e.createObject("DeathEffect", &ball);
    burst.addComponent<eng::SpriteRenderer>(art::paths::kDeathBurst, kBallColor).sortingOrder = kDeathOrder;
    DayNightThemeController::Add(burst, DayNightThemeController::ObjectType::Sprite, kBallColor, kBallNightColor);
    burst.transform.localScale = {kBurstRest, kBurstRest, 1};
    auto& death = burst.addComponent<eng::Animator>();
    auto& out = death.addState(Character3::kDeathAnim, kBurstSeconds);
    out.track(eng::AnimProperty::Scale)
        .withCurve(eng::AnimCurve::Smooth)
        .key(0, eng::Vec3{kBurstRest, kBurstRest, 1})
        .key(kBurstSeconds * 0.35f, eng::Vec3{kBurstWide * 0.8f, kBurstWide * 0.8f, 1})
        .key(kBurstSeconds, eng::Vec3{kBurstWide, kBurstWide, 1});
    out.track(eng::AnimProperty::Rotation).withCurve(eng::AnimCurve::Smooth).key(0, 0).key(kBurstSeconds, kBurstTurn);
    auto& back = death.addState(Character3::kDeathReverse, kRewindSeconds);
    back.track(eng::AnimProperty::Scale)
        .withCurve(eng::AnimCurve::Smooth)
        .key(0, eng::Vec3{kBurstWide, kBurstWide, 1})
        .key(kRewindSeconds, eng::Vec3{kBurstRest, kBurstRest, 1});
    back.track(eng::AnimProperty::Rotation).withCurve(eng::AnimCurve::Smooth).key(0, kBurstTurn).key(kRewindSeconds, 0);
    burst.setActive(false);
    return death;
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
    std::vector<eng::Ref<eng::SpriteRenderer>> trailPieces;
    for (int i = 0; i < kTrailPieces; ++i) {
        auto& p = e.createObject("Trail_" + std::to_string(i), &trail);
        p.transform.localScale = {0, 0, 0};
        auto& r = p.addComponent<eng::SpriteRenderer>();
        r.sortingOrder = kTrailOrder;
        trailPieces.push_back(&r);
    }

    auto& ballObj = e.createObject("Character", &level);
    ballObj.transform.localScale = {kBallScale, kBallScale, kBallScale};
    const std::string firstCharacter = art::characterNames().empty() ? "" : art::characterNames().front();
    auto& ballSprite = ballObj.addComponent<eng::SpriteRenderer>(art::paths::character(firstCharacter), kBallColor);
    ballSprite.sortingOrder = kBallOrder;
    DayNightThemeController::Add(ballObj, DayNightThemeController::ObjectType::Sprite, kBallColor, kBallNightColor);
    auto& collider = ballObj.addComponent<eng::Collider2D>(eng::ColliderShape::circle(kBallColliderRadius).setBody(true));
    auto& anchor = e.createObject("TrailPos", &ballObj);
    anchor.transform.localPosition = {kTrailAnchor.x, kTrailAnchor.y, 0};
    auto& death = DeathBurst(e, ballObj);

    auto& ball = ballObj.addComponent<Character3>();
    ball.trailPos = &anchor;
    ball.spr = &ballSprite;
    ball.levelController = &lc;
    ball.circleCollider = &collider;
    ball.center = &center;
    ball.degreesPerSecond = kBallSpeed;
    ball.direction = kStartDirection;
    ball.radius = kOrbitRadius;
    ball.trailHolder = &trail;
    ball.trailEffect = trailPieces;
    ball.deathAnim = &death;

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
