#include "src/scenes/InverseModeScene.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "src/access/ColorMark.h"
#include "src/art/ArtPaths.h"
#include "src/art/GameArt.h"
#include "src/characters/Character2.h"
#include "src/config/GameConfig.h"
#include "src/modes/LevelController2.h"
#include "src/rings/Ring2.h"
#include "src/scenes/ClassicBall.h"
#include "src/scenes/ModeSceneParts.h"

namespace {

// The orbit and the ball are the classic ones: a ring's inner edge meets the ball at scale 0.42,
// some 5.6 s into the 9.62 s of its shrink at normal speed, when about two more rings are behind it.
constexpr float kOrbitRadius = 1.5f;
constexpr float kBallScale = 0.6f;
constexpr float kBallColliderRadius = 0.4f;
// The ball turns a little faster than the rings (2.3 against 1.9 degrees a frame at normal speed),
// so a ring turning with the ball drifts slowly past it and one turning against it races by.
constexpr float kBallDegreesPerFrame = -3.0f;
constexpr eng::Vec3 kStartDirection{0, 0, 1};
// The ball starts left of the centre facing up: outward is its -x, a quarter turn counter-clockwise.
constexpr float kBallMarkTurn = 90;
constexpr int kTrailPieces = 10;  // the narrow trail exists, but nothing drops it in this mode
constexpr eng::Vec2 kTrailAnchor{0, -0.3f};

eng::GameObject& NormalTemplate(eng::Engine& e, int slots) {
    auto& t = e.createTemplate("RingTemplate_" + std::to_string(slots));
    auto& ring = t.addComponent<Ring2>();
    ring.totalParts = slots;
    ring.spr = scene_parts::AddNormalPieces(e, t, slots);
    return t;
}

eng::GameObject& RainbowTemplate(eng::Engine& e, const GameConfig& config) {
    auto& t = e.createTemplate("ringTemplate_rainbow");
    auto& ring = t.addComponent<Ring2>();
    ring.totalParts = 6;
    ring.ringType = Ring2::Ring_Type::rainbow;
    ring.spr = scene_parts::AddRainbowPieces(e, t, config);
    return t;
}

}  // namespace

void buildInverseModeScene(eng::Engine& e, const GameConfig& config) {
    scene_parts::EnsureCamera(e);

    const std::vector<eng::Color>& palette = config.DefaultPalette();
    const eng::Color ballColor = palette.empty() ? eng::Color::white() : palette.front();

    auto& level = e.createObject("LevelController");
    auto& lc = level.addComponent<LevelController2>();

    auto& center = e.createObject("Center", &level);

    auto& trail = e.createObject("TrailHolder", &level);
    std::vector<eng::Ref<eng::SpriteRenderer>> trailPieces = scene_parts::AddTrail(e, trail, kTrailPieces);

    auto& ballObj = e.createObject("Character", &level);
    ballObj.transform.localScale = {kBallScale, kBallScale, kBallScale};
    const std::string firstCharacter = art::characterNames().empty() ? "" : art::characterNames().front();
    auto& ballSprite = ballObj.addComponent<eng::SpriteRenderer>(art::paths::character(firstCharacter), ballColor);
    ballSprite.sortingOrder = scene_parts::kBallOrder;
    auto& collider = ballObj.addComponent<eng::Collider2D>(eng::ColliderShape::circle(kBallColliderRadius).setBody(true));

    ColorMark::Add(e, ballObj, ballSprite, {0, 0}, kBallMarkTurn, scene_parts::kBallOrder);

    auto& anchor = e.createObject("TrailPos", &ballObj);
    anchor.transform.localPosition = {kTrailAnchor.x, kTrailAnchor.y, 0};

    auto& death = scene_parts::AddDeathBurst(e, ballObj, ballColor, Character2::kDeathAnim, Character2::kDeathReverse);

    auto& ball = scene_parts::AddOrbitBall<Character2>(
        {&center, &trail, trailPieces, &ballObj, &ballSprite, &collider, &anchor, &death}, lc, kBallDegreesPerFrame,
        kStartDirection, kOrbitRadius);

    lc.character = &ball;
    lc.colorPaletteNew = palette;
    lc.maxColorsInRing = 3;
    lc.RingTemplate_4 = &NormalTemplate(e, 4);
    lc.RingTemplate_5 = &NormalTemplate(e, 5);
    lc.RingTemplate_6 = &NormalTemplate(e, 6);
    lc.ringTemplate_rainbow = &RainbowTemplate(e, config);
}
