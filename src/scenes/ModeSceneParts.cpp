#include "src/scenes/ModeSceneParts.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Animator.h"
#include "src/access/ColorMark.h"
#include "src/art/ArtPaths.h"
#include "src/art/GameArt.h"
#include "src/art/RingArt.h"
#include "src/art/RingGeometry.h"
#include "src/config/GameConfig.h"
#include "src/rings/Ring.h"
#include "src/rings/RingPiece.h"
#include "src/themes/DayNightThemeController.h"

namespace scene_parts {

namespace {

// The death burst, in the ball's local scale: from a dot to a wide ring of shards and back.
constexpr float kBurstRest = 0.3f;
constexpr float kBurstWide = 2.4f;
constexpr float kBurstTurn = 60;
constexpr float kBurstSeconds = 0.6f;
constexpr float kRewindSeconds = 0.3f;

// Adds the picture's convex parts one by one, so a curved slice, which is not convex as a whole,
// still collides as drawn. A picture without convex parts gives an empty shape.
eng::ColliderShape PieceCollider(const eng::VectorShape& picture) {
    eng::ColliderShape shape;
    for (const auto& part : picture.convexParts) shape.addPart(part);
    return shape;
}

RingPiece& AddPiece(eng::Engine& e, eng::GameObject& ring, int index, const std::string& sprite, const eng::VectorShape& picture) {
    auto& o = e.createObject("P_" + std::to_string(index), &ring);
    o.tag = "Circle";
    auto& r = o.addComponent<eng::SpriteRenderer>(sprite);
    r.sortingOrder = kRingOrder;
    o.addComponent<eng::Collider2D>(PieceCollider(picture));
    auto& piece = o.addComponent<RingPiece>();
    piece.spr = &r;
    return piece;
}

}  // namespace

void EnsureCamera(eng::Engine& e) {
    if (eng::Camera::main(e)) return;
    auto& cam = e.createObject("Main Camera");
    cam.transform.localPosition = {0, 0, -10};
    cam.addComponent<eng::Camera>().size = kCameraSize;
}

// Slots count from 1, and both art calls get the same pair of numbers so that picture and collider
// match. A count of zero or less returns an empty list.
std::vector<eng::Ref<RingPiece>> AddNormalPieces(eng::Engine& e, eng::GameObject& ring, int slots) {
    std::vector<eng::Ref<RingPiece>> pieces;
    for (int k = 1; k <= slots; ++k) {
        RingPiece& piece = AddPiece(e, ring, k, art::paths::ringPiece(slots, k), art::makeRingPiece(slots, k));
        // Reads piece.spr, so it has to come after AddPiece has set it.
        ColorMark::AddToRingPiece(e, piece.gameObject(), *piece.spr, slots, k, kRingMarkOrder);
        pieces.push_back(&piece);
    }
    return pieces;
}

std::vector<eng::Ref<RingPiece>> AddRainbowPieces(eng::Engine& e, eng::GameObject& ring, const GameConfig& config) {
    std::vector<eng::Ref<RingPiece>> pieces;
    // With no themes configured, one entry is still made, so index 0 exists in both picture lists.
    const size_t themes = config.themes.empty() ? 1 : config.themes.size();
    for (int k = 1; k <= 6; ++k) {
        auto& piece = AddPiece(e, ring, k, art::paths::rainbowPiece(k, false), art::makeRainbowPiece(k, false));
        piece.isRainbowRing = true;
        // Full colour: the renderer stays white. One picture per theme, the same wheel for all.
        piece.DayBonusRings.assign(themes, art::paths::rainbowPiece(k, false));
        // With three themes, each list holds three equal paths and so stays as long as the theme
        // list.
        piece.NightBonusRings.assign(themes, art::paths::rainbowPiece(k, true));
        pieces.push_back(&piece);
    }
    return pieces;
}

std::vector<eng::Ref<eng::SpriteRenderer>> AddTrail(eng::Engine& e, eng::GameObject& holder, int count) {
    std::vector<eng::Ref<eng::SpriteRenderer>> pieces;
    for (int i = 0; i < count; ++i) {
        auto& p = e.createObject("Trail_" + std::to_string(i), &holder);
        // Scale zero keeps the piece unseen until the trail's user sizes it.
        p.transform.localScale = {0, 0, 0};
        auto& r = p.addComponent<eng::SpriteRenderer>();
        r.sortingOrder = kTrailOrder;
        pieces.push_back(&r);
    }
    return pieces;
}

eng::Animator& AddDeathBurst(eng::Engine& e, eng::GameObject& ball, eng::Color color, const char* deathState,
                             const char* reverseState, const eng::Color* nightColor) {
    auto& burst = e.createObject("DeathEffect", &ball);
    burst.addComponent<eng::SpriteRenderer>(art::paths::kDeathBurst, color).sortingOrder = kDeathOrder;
    if (nightColor) DayNightThemeController::Add(burst, DayNightThemeController::ObjectType::Sprite, color, *nightColor);
    burst.transform.localScale = {kBurstRest, kBurstRest, 1};
    auto& death = burst.addComponent<eng::Animator>();
    // The shards fly out and turn, then hold until the rewind pulls them back in.
    auto& out = death.addState(deathState, kBurstSeconds);
    out.track(eng::AnimProperty::Scale)
        .withCurve(eng::AnimCurve::Smooth)
        .key(0, eng::Vec3{kBurstRest, kBurstRest, 1})
        .key(kBurstSeconds * 0.35f, eng::Vec3{kBurstWide * 0.8f, kBurstWide * 0.8f, 1})
        .key(kBurstSeconds, eng::Vec3{kBurstWide, kBurstWide, 1});
    out.track(eng::AnimProperty::Rotation).withCurve(eng::AnimCurve::Smooth).key(0, 0).key(kBurstSeconds, kBurstTurn);
    auto& back = death.addState(reverseState, kRewindSeconds);
    back.track(eng::AnimProperty::Scale)
        .withCurve(eng::AnimCurve::Smooth)
        .key(0, eng::Vec3{kBurstWide, kBurstWide, 1})
        .key(kRewindSeconds, eng::Vec3{kBurstRest, kBurstRest, 1});
    back.track(eng::AnimProperty::Rotation).withCurve(eng::AnimCurve::Smooth).key(0, kBurstTurn).key(kRewindSeconds, 0);
    burst.setActive(false);
    return death;
}

}  // namespace scene_parts

namespace scene_parts {

eng::GameObject& ClassicRingTemplate(eng::Engine& e, int slots) {
    auto& t = e.createTemplate("ringTemplate_" + std::to_string(slots));
    auto& ring = t.addComponent<Ring>();
    ring.totalParts = slots;
    ring.spr = AddNormalPieces(e, t, slots);
    return t;
}

eng::GameObject& ClassicRainbowTemplate(eng::Engine& e, const GameConfig& config) {
    auto& t = e.createTemplate("ringTemplate_rainbow");
    auto& ring = t.addComponent<Ring>();
    ring.totalParts = 6;
    ring.spr = AddRainbowPieces(e, t, config);
    return t;
}

namespace {
constexpr eng::Vec2 kOrbitCenter{0, 0};
constexpr float kBallScale = 0.6f;
constexpr float kBallColliderRadius = 0.4f;  // in the 1x1 picture: 0.24 world units at kBallScale
// The ball starts left of the centre facing up: outward is its -x, a quarter turn counter-clockwise.
constexpr float kBallMarkTurn = 90;
constexpr int kTrailPieces = 10;             // a piece lives 0.45 s and one is dropped every 0.078 s
constexpr eng::Vec2 kTrailAnchor{0, -0.3f};  // behind the ball's picture, which faces +y
}  // namespace

ClassicBallParts AddClassicBallParts(eng::Engine& e, eng::GameObject& level, eng::Color color, const char* deathState,
                                     const char* reverseState) {
    ClassicBallParts p;
    p.center = &e.createObject("Center", &level);
    p.center->transform.localPosition = {kOrbitCenter.x, kOrbitCenter.y, 0};
    // The trail pieces lie in world space, outside the ball.
    p.trail = &e.createObject("TrailHolder", &level);
    p.trailPieces = AddTrail(e, *p.trail, kTrailPieces);

    auto& ballObj = e.createObject("Character", &level);
    p.ball = &ballObj;
    ballObj.transform.localScale = {kBallScale, kBallScale, kBallScale};
    const std::string firstCharacter = art::characterNames().empty() ? "" : art::characterNames().front();
    auto& sprite = ballObj.addComponent<eng::SpriteRenderer>(art::paths::character(firstCharacter), color);
    p.sprite = &sprite;
    sprite.sortingOrder = kBallOrder;
    p.collider = &ballObj.addComponent<eng::Collider2D>(eng::ColliderShape::circle(kBallColliderRadius).setBody(true));
    // The ball's up is its way ahead, so outward is a quarter turn from it: the mark then stands as
    // the mark of the piece the ball meets does.
    ColorMark::Add(e, ballObj, sprite, {0, 0}, kBallMarkTurn, kBallOrder);
    p.anchor = &e.createObject("TrailPos", &ballObj);
    p.anchor->transform.localPosition = {kTrailAnchor.x, kTrailAnchor.y, 0};
    p.death = &AddDeathBurst(e, ballObj, color, deathState, reverseState);
    return p;
}

}  // namespace scene_parts
