/*
 * Resolves anchors, pivot and offsets into a size and a local position, and keeps the anchored
 * position and the transform in step. UiFrame's layout picks a placement and hands it to place(),
 * which writes the transform and remembers both values for the next pass. The canvas queries lay
 * the object out afresh through its parents, so they too reconcile the two.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"

namespace eng {

namespace {
Vec2 mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
Vec2 lerp2(Vec2 a, Vec2 b, Vec2 t) { return {lerp(a.x, b.x, t.x), lerp(a.y, b.y, t.y)}; }
}  // namespace

void RectTransform::stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    // Pivot-independent margins: the size shrinks by both margins, the pivot moves with them.
    sizeDelta = {-(left + right), -(bottom + top)};
    // With margins 10 left and 30 right and a centred pivot, sizeDelta.x is -40 and the pivot
    // moves by -10: in a parent 100 wide the rectangle runs from 10 to 70.
    anchoredPosition = {lerp(left, -right, pivot.x), lerp(bottom, -top, pivot.y)};
}

void RectTransform::placeWide(Vec2 anchor, Vec2 at, bool fixed, float scale, bool withWorld) {
    hasWide = true;
    wide.anchorMin = wide.anchorMax = anchor;
    wide.pivot = pivot;
    wide.follow = fixed ? Vec2{0, 0} : Vec2{1, 1};
    // The offset makes up the difference at this moment: anchored at 20 with `at` 50 gives 30, so
    // a later move to 25 lands on 55. Call it once the anchored position is set.
    wide.offset = fixed ? at : at - anchoredPosition;
    wide.scale = scale;
    wide.withWorld = withWorld;
}

// sizeDelta is not part of a placement, so it applies on both kinds of screen.
RectTransform::Placement RectTransform::placement(bool wideScreen) const {
    if (wideScreen && hasWide) return wide;
    Placement p;
    p.anchorMin = anchorMin;
    p.anchorMax = anchorMax;
    p.pivot = pivot;
    return p;
}

void RectTransform::place(const UiFrame& parent, const Placement& p, bool coversCanvas, Vec2& size, Vec2& localPos) {
    Vec2 local = transform().localPosition.xy();
    if (coversCanvas) {
        size = parent.size;
        // Puts the lower left corners together whatever the two pivots are.
        localPos = mul(p.pivot, parent.size) - mul(parent.pivot, parent.size);
    } else {
        size = mul(p.anchorMax - p.anchorMin, parent.size) + sizeDelta;
        Vec2 ref = mul(lerp2(p.anchorMin, p.anchorMax, p.pivot) - parent.pivot, parent.size) + parent.shift + p.offset;
        // Someone moved the transform (a position tween or shake): the anchored position follows,
        // along the axes it moves the rectangle on.
        if (!(local == syncedLocal_) && anchoredPosition == syncedAnchored_) {
            // Solves the position formula below for the anchored position: ref 100 and local 130
            // give 30. An axis with follow 0 is skipped, as it would divide by zero, and its
            // transform goes back to ref.
            if (p.follow.x != 0) anchoredPosition.x = (local.x - ref.x) / p.follow.x;
            if (p.follow.y != 0) anchoredPosition.y = (local.y - ref.y) / p.follow.y;
        }
        localPos = ref + mul(anchoredPosition, p.follow);
    }
    if (!(local == localPos)) {
        transform().localPosition.x = localPos.x;
        transform().localPosition.y = localPos.y;
    }
    // These must be stored after every placement, or the next one would take the layout's own
    // write for an outside move.
    syncedLocal_ = localPos;
    syncedAnchored_ = anchoredPosition;
}

UiFrame RectTransform::frame() { return UiFrame::of(gameObject()); }

Vec2 RectTransform::size() { return frame().size; }

void RectTransform::setSize(Vec2 wanted) {
    Vec2 now = size();
    sizeDelta = sizeDelta + (wanted - now);
}

Rect RectTransform::canvasRect() { return frame().canvasRect(); }

Affine2 RectTransform::canvasMatrix() { return frame().matrix; }

void RectTransform::canvasCorners(Vec2 out[4]) {
    UiFrame f = frame();
    Rect r = f.localRect();
    out[0] = f.matrix.apply({r.x, r.y});
    out[1] = f.matrix.apply({r.x, r.y + r.height});
    out[2] = f.matrix.apply({r.x + r.width, r.y + r.height});
    out[3] = f.matrix.apply({r.x + r.width, r.y});
}

Vec2 RectTransform::canvasCenter() {
    UiFrame f = frame();
    return f.matrix.apply(f.localCenter());
}

Vec2 RectTransform::canvasPivot() { return frame().matrix.apply({0, 0}); }

bool RectTransform::contains(Vec2 canvasPoint) { return frame().contains(canvasPoint); }

}  // namespace eng
