/*
 * Builds a playable scene around LevelController4, in which a ball circles a centre while rings
 * are made from templates. The level object owns the centre, the trail and the ball as children,
 * and the ball in turn carries its trail anchor, colour mark and death burst. Once the parts
 * exist, ball and controller are pointed at each other and the controller receives the palette and
 * the ring templates.
 */
#include "src/scenes/FifthControllerScene.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Animator.h"
#include "src/art/ArtPaths.h"
#include "src/access/ColorMark.h"
#include "src/art/GameArt.h"
#include "src/characters/Character4.h"
#include "src/game/GameConfig.h"
#include "src/game/GameController.h"
#include "src/modes/LevelController4.h"
#include "src/rings/Ring.h"
#include "src/scenes/ModeSceneParts.h"

namespace {

// The classic play field: the same orbit, ball and rings.
constexpr float kOrbitRadius = 1.5f;
constexpr float kBallScale = 0.6f;
// Measured before the ball's scale: 0.4 * 0.6 gives 0.24 world units, so on an orbit of 1.5 the
// ball covers radii from 1.26 to 1.74.
constexpr float kBallColliderRadius = 0.4f;
constexpr eng::Vec3 kStartDirection{0, 0, 1};
constexpr int kTrailPieces = 10;
// Also in the ball's local space, so the anchor lies 0.3 * 0.6 = 0.18 world units behind the
// ball's middle.
constexpr eng::Vec2 kTrailAnchor{0, -0.3f};
constexpr float kBallMarkTurn = 90;

// The same slots value sets the ring's part count and the number of pieces asked for, so the two
// must change together.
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
    ring.spr = scene_parts::AddRainbowPieces(e, t, config);
    return t;
}

}  // namespace

void buildFifthControllerScene(eng::Engine& e, const GameConfig& config) {
    scene_parts::EnsureCamera(e);
    const std::vector<eng::Color>& palette = config.DefaultPalette();
    // An empty palette gives a white ball, because front() on an empty vector is undefined.
    const eng::Color ballColor = palette.empty() ? eng::Color::white() : palette.front();

    auto& level = e.createObject("LevelController");
    auto& lc = level.addComponent<LevelController4>();
    // The centre keeps its default local position, so the orbit lies around the level object's own
    // origin.
    auto& center = e.createObject("Center", &level);
    // The trail hangs on the level and not on the ball, so dropped pieces do not move along with
    // it.
    auto& trail = e.createObject("TrailHolder", &level);
    std::vector<eng::Ref<eng::SpriteRenderer>> trailPieces = scene_parts::AddTrail(e, trail, kTrailPieces);

    auto& ballObj = e.createObject("Character", &level);
    ballObj.transform.localScale = {kBallScale, kBallScale, kBallScale};
    const std::string firstCharacter = art::characterNames().empty() ? "" : art::characterNames().front();
    auto& ballSprite = ballObj.addComponent<eng::SpriteRenderer>(art::paths::character(firstCharacter), ballColor);
    ballSprite.sortingOrder = scene_parts::kBallOrder;
    auto& collider = ballObj.addComponent<eng::Collider2D>(eng::ColliderShape::circle(kBallColliderRadius).setBody(true));
    // This one is a child of the ball, so it turns with the ball and stays behind it.
    auto& anchor = e.createObject("TrailPos", &ballObj);
    anchor.transform.localPosition = {kTrailAnchor.x, kTrailAnchor.y, 0};
    ColorMark::Add(e, ballObj, ballSprite, {0, 0}, kBallMarkTurn, scene_parts::kBallOrder);
    // The burst's states take their names from Character4, the class that gets the animator as
    // deathAnim below.
    auto& death = scene_parts::AddDeathBurst(e, ballObj, ballColor, Character4::kDeathAnim, Character4::kDeathReverse);

    auto& ball = ballObj.addComponent<Character4>();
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
    // The ball's logical colour starts equal to the tint of its sprite, mark and burst. Changing
    // only one of them would show a colour other than the one the ball holds.
    ball.color = ballColor;

    lc.character = &ball;
    lc.colorPalette = palette;
    // Each template goes into the field that matches its slot count, and the rainbow one always
    // has six parts.
    lc.ringTemplate_4 = &NormalTemplate(e, 4);
    lc.ringTemplate_5 = &NormalTemplate(e, 5);
    lc.ringTemplate_6 = &NormalTemplate(e, 6);
    lc.ringTemplate_rainbow = &RainbowTemplate(e, config);
}
