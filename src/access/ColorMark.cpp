/*
 * Keeps a small shape picture in step with the colour another renderer shows. Add builds the child
 * object and wires its glyph and follow references; update then runs Refresh, which turns the
 * followed colour into a palette slot and the slot into a sprite path. The slot is remembered in
 * shown_, so the path is assigned only when it changes, while the alpha is copied on each refresh
 * that has a glyph.
 */
#include "src/access/ColorMark.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "src/access/AccessSettings.h"
#include "src/art/ArtPaths.h"
#include "src/art/ColorShapeArt.h"
#include "src/art/RingGeometry.h"
#include "src/art/ShapeBuilder.h"
#include "src/play/PlayServices.h"

namespace {
// Below this the parent has shrunk to nothing: no mark rather than a huge one.
constexpr float kMinParentScale = 1e-4f;

// The paths are built once, on first use, and handed out by reference, so a refresh builds no
// strings. Slots outside the table, -1 included, share one static string.
const std::string& SlotPath(int slot) {
    static const auto paths = [] {
        std::vector<std::string> v;
        for (int i = 0; i < art::kColorShapeCount; ++i) v.push_back(art::paths::colorShape(i));
        return v;
    }();
    static const std::string none;
    return slot >= 0 && slot < int(paths.size()) ? paths[size_t(slot)] : none;
}
}  // namespace

void ColorMark::onCloned(const eng::CloneMap& m) {
    glyph.remap(m);
    follow.remap(m);
}

void ColorMark::Refresh() {
    eng::SpriteRenderer* g = glyph.get();
    if (!g) return;
    eng::SpriteRenderer* f = follow.get();
    int slot = -1;
    if (AccessSettings::colorShapes && f && f->isActiveAndEnabled() && f->color.a > 0) {
        slot = play::PaletteSlot(f->color);
        // A palette slot beyond the drawn shapes counts as no shape.
        if (slot >= art::kColorShapeCount) slot = -1;
    }
    eng::Transform& t = transform();
    const eng::GameObject* parent = gameObject().parent();
    if (slot >= 0 && parent) {
        // Dividing by the parent's world scale cancels it: under a parent at 0.5, 0.28 / 0.5 gives
        // a local scale of 0.56, which comes out as 0.28 again. The absolute value keeps the local
        // scale positive under a mirrored parent.
        const eng::Vec3 ps = parent->transform.lossyScale();
        const float sx = std::fabs(ps.x), sy = std::fabs(ps.y);
        if (sx < kMinParentScale || sy < kMinParentScale) slot = -1;
        else t.localScale = {worldSize / sx, worldSize / sy, 1};
    }
    if (slot != shown_) {
        shown_ = slot;
        g->sprite = SlotPath(slot);
    }
    g->color = {1, 1, 1, f ? f->color.a : 0};
}

std::string_view ColorMark::ShapeOf(eng::Color c) { return art::colorShapeName(play::PaletteSlot(c)); }

ColorMark& ColorMark::Add(eng::Engine& e, eng::GameObject& parent, eng::SpriteRenderer& follow, eng::Vec2 localPos,
                          float localRotation, int sortingOrder) {
    auto& o = e.createObject("ColorMark", &parent);
    o.transform.localPosition = {localPos.x, localPos.y, 0};
    o.transform.localRotation = localRotation;
    auto& r = o.addComponent<eng::SpriteRenderer>();
    r.sortingOrder = sortingOrder;
    auto& mark = o.addComponent<ColorMark>();
    mark.glyph = &r;
    mark.follow = &follow;
    return mark;
}

ColorMark& ColorMark::AddToRingPiece(eng::Engine& e, eng::GameObject& piece, eng::SpriteRenderer& follow, int slots, int index,
                                     int sortingOrder) {
    // Start plus half the sweep is the piece's middle angle. A middle at 90 degrees needs no turn
    // (90 - 90 = 0), and one at 0 degrees turns the mark by -90.
    const float mid = art::ringPieceStartDeg(slots, index) + art::ringPieceSweepDeg(slots) * 0.5f;
    // The mark's up is its +y: turned from +y to the outward radius at the piece's middle.
    return Add(e, piece, follow, art::polar({0, 0}, art::kRingMidRadius, mid), mid - 90, sortingOrder);
}

ColorMark* ColorMark::Of(const eng::GameObject& o) {
    for (const eng::GameObject* child : o.children())
        if (auto* m = child->getComponent<ColorMark>()) return m;
    return nullptr;
}
