/*
 * Assembles the shared parts of the ring modes' scenes from engine objects and the art module's
 * pictures and shapes. Both ring builders go through AddPiece for the object, sprite, collider and
 * RingPiece, then add what sets their kind of ring apart. Their lists are in slot order, so slot k
 * is at index k - 1. Nothing is kept here between calls; the caller stores the returned
 * references.
 */
#include "src/scenes/ModeSceneParts.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Animator.h"
#include "src/access/ColorMark.h"
#include "src/art/ArtPaths.h"
#include "src/art/RingArt.h"
#include "src/art/RingGeometry.h"
#include "src/game/GameConfig.h"
#include "src/rings/RingPiece.h"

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

// The index goes only into the object's name. The caller must pass a sprite and a shape for the
// same slot, or the piece will collide where it is not drawn.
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

// Puts two mirrored states on one animator: the second starts at the scale and turn where the
// first ends, and ends where the first began. If an end key changes in one, its partner in the
// other must follow, or the burst jumps when the rewind starts.
eng::Animator& AddDeathBurst(eng::Engine& e, eng::GameObject& ball, eng::Color color, const char* deathState,
                             const char* reverseState) {
    auto& burst = e.createObject("DeathEffect", &ball);
    burst.addComponent<eng::SpriteRenderer>(art::paths::kDeathBurst, color).sortingOrder = kDeathOrder;
    burst.transform.localScale = {kBurstRest, kBurstRest, 1};
    auto& death = burst.addComponent<eng::Animator>();
    // The shards fly out and turn, then hold until the rewind pulls them back in.
    auto& out = death.addState(deathState, kBurstSeconds);
    // Most of the growth comes early: at 0.35 of 0.6 s, which is 0.21 s, the scale is already 2.4
    // * 0.8 = 1.92, and the other 0.39 s only bring it to 2.4.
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
    // The returned animator sits on this inactive object, so the object must be switched on for
    // the burst to show.
    burst.setActive(false);
    return death;
}

}  // namespace scene_parts
