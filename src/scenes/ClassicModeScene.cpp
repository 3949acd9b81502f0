#include "src/scenes/ClassicModeScene.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "src/access/ColorMark.h"
#include "src/art/ArtPaths.h"
#include "src/art/GameArt.h"
#include "src/art/RingArt.h"
#include "src/art/RingGeometry.h"
#include "src/characters/Character0.h"
#include "engine/ui/Animator.h"
#include "src/game/GameConfig.h"
#include "src/game/GameController.h"
#include "src/modes/LevelController0.h"
#include "src/rings/Ring.h"
#include "src/rings/RingPiece.h"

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
constexpr float kCameraSize = 5;
// The death burst, in the ball's local scale: from a dot to a wide ring of shards and back.
constexpr float kBurstRest = 0.3f;
constexpr float kBurstWide = 2.4f;
constexpr float kBurstTurn = 60;
constexpr float kBurstSeconds = 0.6f;
constexpr float kRewindSeconds = 0.3f;

// Draw order: rings, their colour marks, trail, ball and its mark, death burst.
constexpr int kRingOrder = 0;
constexpr int kRingMarkOrder = 1;
constexpr int kTrailOrder = 2;
constexpr int kBallOrder = 3;
constexpr int kDeathOrder = 4;

eng::ColliderShape PieceCollider(const eng::VectorShape& picture) {
    eng::ColliderShape shape;
    for (const auto& part : picture.convexParts) shape.addPart(part);
    return shape;
}

// One piece object of a ring template: tag "Circle", a solid collider that is the drawn shape.
RingPiece& AddPiece(eng::Engine& e, eng::GameObject& ring, int index, const std::string& sprite,
                    const eng::VectorShape& picture) {
    auto& o = e.createObject("P_" + std::to_string(index), &ring);
    o.tag = "Circle";
    auto& r = o.addComponent<eng::SpriteRenderer>(sprite);
    r.sortingOrder = kRingOrder;
    o.addComponent<eng::Collider2D>(PieceCollider(picture));
    auto& piece = o.addComponent<RingPiece>();
    piece.spr = &r;
    return piece;
}

eng::GameObject& NormalTemplate(eng::Engine& e, int slots) {
    auto& t = e.createTemplate("ringTemplate_" + std::to_string(slots));
    auto& ring = t.addComponent<Ring>();
    ring.totalParts = slots;
    for (int k = 1; k <= slots; ++k) {
        RingPiece& piece = AddPiece(e, t, k, art::paths::ringPiece(slots, k), art::makeRingPiece(slots, k));
        ColorMark::AddToRingPiece(e, piece.gameObject(), *piece.spr, slots, k, kRingMarkOrder);
        ring.spr.push_back(&piece);
    }
    return t;
}

eng::GameObject& RainbowTemplate(eng::Engine& e, const GameConfig& config) {
    auto& t = e.createTemplate("ringTemplate_rainbow");
    auto& ring = t.addComponent<Ring>();
    ring.totalParts = 6;
    // Its colour list stays empty: with a rainbow ring in front the ball takes any palette colour.
    const size_t themes = config.themes.empty() ? 1 : config.themes.size();
    for (int k = 1; k <= 6; ++k) {
        auto& piece = AddPiece(e, t, k, art::paths::rainbowPiece(k, false), art::makeRainbowPiece(k, false));
        piece.isRainbowRing = true;
        // Full colour: the renderer stays white. One picture per theme, the same wheel for all.
        piece.DayBonusRings.assign(themes, art::paths::rainbowPiece(k, false));
        piece.NightBonusRings.assign(themes, art::paths::rainbowPiece(k, true));
        ring.spr.push_back(&piece);
    }
    return t;
}

}  // namespace

void buildClassicModeScene(eng::Engine& e, const GameConfig& config) {
    // The main scene brings the camera; a mode scene built on its own brings one so it can be seen.
    if (!eng::Camera::main(e)) {
        auto& cam = e.createObject("Main Camera");
        cam.transform.localPosition = {kOrbitCenter.x, kOrbitCenter.y, -10};
        cam.addComponent<eng::Camera>().size = kCameraSize;
    }

    const std::vector<eng::Color>& palette = config.DefaultPalette();
    const eng::Color ballColor = palette.empty() ? eng::Color::white() : palette.front();

    auto& level = e.createObject("LevelController");
    auto& lc = level.addComponent<LevelController0>();

    auto& center = e.createObject("Center", &level);
    center.transform.localPosition = {kOrbitCenter.x, kOrbitCenter.y, 0};

    // The trail pieces lie in world space, outside the ball.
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
    auto& ballSprite = ballObj.addComponent<eng::SpriteRenderer>(art::paths::character(firstCharacter), ballColor);
    ballSprite.sortingOrder = kBallOrder;
    auto& collider = ballObj.addComponent<eng::Collider2D>(
        eng::ColliderShape::circle(kBallColliderRadius).setBody(true));

    // The ball's up is its way ahead, so outward is a quarter turn from it: the mark then stands as
    // the mark of the piece the ball meets does.
    ColorMark::Add(e, ballObj, ballSprite, {0, 0}, kBallMarkTurn, kBallOrder);

    auto& anchor = e.createObject("TrailPos", &ballObj);
    anchor.transform.localPosition = {kTrailAnchor.x, kTrailAnchor.y, 0};

    auto& burst = e.createObject("DeathEffect", &ballObj);
    burst.addComponent<eng::SpriteRenderer>(art::paths::kDeathBurst, ballColor).sortingOrder = kDeathOrder;
    burst.transform.localScale = {kBurstRest, kBurstRest, 1};
    auto& death = burst.addComponent<eng::Animator>();
    // The shards fly out and turn, then hold until the rewind pulls them back in.
    auto& out = death.addState(Character0::kDeathAnim, kBurstSeconds);
    out.track(eng::AnimProperty::Scale)
        .withCurve(eng::AnimCurve::Smooth)
        .key(0, eng::Vec3{kBurstRest, kBurstRest, 1})
        .key(kBurstSeconds * 0.35f, eng::Vec3{kBurstWide * 0.8f, kBurstWide * 0.8f, 1})
        .key(kBurstSeconds, eng::Vec3{kBurstWide, kBurstWide, 1});
    out.track(eng::AnimProperty::Rotation).withCurve(eng::AnimCurve::Smooth).key(0, 0).key(kBurstSeconds, kBurstTurn);
    auto& back = death.addState(Character0::kDeathReverse, kRewindSeconds);
    back.track(eng::AnimProperty::Scale)
        .withCurve(eng::AnimCurve::Smooth)
        .key(0, eng::Vec3{kBurstWide, kBurstWide, 1})
        .key(kRewindSeconds, eng::Vec3{kBurstRest, kBurstRest, 1});
    back.track(eng::AnimProperty::Rotation).withCurve(eng::AnimCurve::Smooth).key(0, kBurstTurn).key(kRewindSeconds, 0);
    burst.setActive(false);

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
