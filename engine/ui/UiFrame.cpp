/*
 * Lays interface objects out from the screen inward. The screen frame is the starting reference;
 * layout() then narrows the parent to its safe part where needed, lets the RectTransform place
 * itself, and builds the child's matrix, unscaled origin and remaining insets. A query for one
 * object recurses to the top and lays out its chain on the way down, which also updates the
 * transforms along it. The hit tests work in own space, by inverting the matrix.
 */
#include "engine/ui/UiFrame.h"

#include <algorithm>
#include <cmath>

#include "engine/core/DetMath.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ScreenShape.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng {

UiFrame UiFrame::screen(const ScreenShape& s) {
    // The pivot's place is the canvas's origin, so positions in it are canvas positions.
    UiFrame f;
    f.size = {s.width, s.height};
    // A screen reaching 100 units left of the canvas has x = -100, so its rectangle starts at -100
    // in own space and the canvas origin stays at 0.
    f.pivot = {-s.x / s.width, -s.y / s.height};
    f.insetLeft = s.safeX - s.x;
    f.insetBottom = s.safeY - s.y;
    f.insetRight = (s.x + s.width) - (s.safeX + s.safeWidth);
    f.insetTop = (s.y + s.height) - (s.safeY + s.safeHeight);
    return f;
}

UiFrame UiFrame::screen(const Engine& e) { return screen(e.screen()); }

namespace {

Vec2 mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

// The part of a frame that a child lays out in: the safe area along the axes the child's anchors
// do not span whole.
UiFrame safePart(const UiFrame& parent, bool spanX, bool spanY) {
    UiFrame in = parent;
    Vec2 shift{0, 0};
    if (!spanX && (parent.insetLeft > 0 || parent.insetRight > 0)) {
        in.size.x = std::max(0.0f, parent.size.x - parent.insetLeft - parent.insetRight);
        // Corrects for the pivot, which now falls elsewhere in the smaller box. Width 1000, pivot
        // 0.5 and a left inset of 100 give size 900 and shift 50: the box runs from -400 to 500
        // about the pivot, 100 in from the parent's edge at -500.
        shift.x = parent.insetLeft + parent.pivot.x * (in.size.x - parent.size.x);
    }
    if (!spanY && (parent.insetBottom > 0 || parent.insetTop > 0)) {
        in.size.y = std::max(0.0f, parent.size.y - parent.insetBottom - parent.insetTop);
        shift.y = parent.insetBottom + parent.pivot.y * (in.size.y - parent.size.y);
    }
    in.shift = shift;
    return in;
}

}  // namespace

UiFrame UiFrame::layout(GameObject& o, const UiFrame& parent) {
    RectTransform* rt = o.getComponent<RectTransform>();
    if (!rt) return screen(o.engine());
    bool covers = false;
    // Just a canvas directly in the reference frame covers it; one inside another rectangle is
    // laid out by its anchors.
    if (parent.reference)
        if (Canvas* c = o.getComponent<Canvas>(); c && c->enabled()) covers = true;
    const ScreenShape& shape = o.engine().screen();
    const RectTransform::Placement p = rt->placement(rt->hasWide && shape.isWide());
    const float drawn = p.withWorld ? p.scale * shape.worldZoom() : p.scale;
    const bool spanX = covers || (p.anchorMin.x == 0 && p.anchorMax.x == 1);
    const bool spanY = covers || (p.anchorMin.y == 0 && p.anchorMax.y == 1);
    // Without insets to keep clear of, the safe part is the parent frame itself (a laid-out
    // frame has no shift of its own): no copy.
    const bool keepsInsetX = !spanX && (parent.insetLeft > 0 || parent.insetRight > 0);
    const bool keepsInsetY = !spanY && (parent.insetBottom > 0 || parent.insetTop > 0);
    // Both are filled by place(), which may also write the object's localPosition, so this has to
    // come before the matrix is built.
    Vec2 size, localPos;
    if (keepsInsetX || keepsInsetY || parent.shift.x != 0 || parent.shift.y != 0)
        rt->place(safePart(parent, spanX, spanY), p, covers, size, localPos);
    else rt->place(parent, p, covers, size, localPos);
    const Transform& t = o.transform;
    UiFrame f;
    f.size = size;
    f.pivot = p.pivot;
    // The placement's scale goes into the matrix alone, so the transform's localScale stays as the
    // game set it and origin and canvasRect() ignore it.
    f.matrix = parent.matrix * Affine2::trs(localPos, t.localRotation, {t.localScale.x * drawn, t.localScale.y * drawn});
    f.origin = parent.origin + localPos;
    f.reference = false;
    // What of the safe area's insets reaches into this rectangle, along the axes it spans.
    const Vec2 parentLow = parent.origin - mul(parent.pivot, parent.size), low = f.origin - mul(f.pivot, f.size);
    const Vec2 parentHigh = parentLow + parent.size, high = low + f.size;
    if (spanX) {
        // A parent inset of 40 with this edge already 10 further in leaves 30; an edge beyond the
        // inset leaves 0. Along an axis that is not spanned the insets stay 0, since the box was
        // already kept inside the safe area.
        f.insetLeft = std::max(0.0f, parent.insetLeft - (low.x - parentLow.x));
        f.insetRight = std::max(0.0f, parent.insetRight - (parentHigh.x - high.x));
    }
    if (spanY) {
        f.insetBottom = std::max(0.0f, parent.insetBottom - (low.y - parentLow.y));
        f.insetTop = std::max(0.0f, parent.insetTop - (parentHigh.y - high.y));
    }
    return f;
}

bool UiFrame::contains(Vec2 p) const { return pressContains(p, {0, 0}); }

Rect UiFrame::pressRect(Vec2 touchSize) const {
    Rect r = localRect();
    // The lengths of the matrix columns are the drawn scale per axis. A touch size of 80 at scale
    // 2 needs 40 own units; at scale 0.5 the floor of 1 keeps it at 80, which is drawn as 40.
    const float sx = std::max(1.0f, math::hypot(matrix.a, matrix.b)), sy = std::max(1.0f, math::hypot(matrix.c, matrix.d));
    const float w = std::max(r.width, touchSize.x / sx), h = std::max(r.height, touchSize.y / sy);
    return {r.x - (w - r.width) / 2, r.y - (h - r.height) / 2, w, h};
}

bool UiFrame::pressContains(Vec2 p, Vec2 touchSize) const {
    const Affine2& m = matrix;
    float det = m.a * m.d - m.c * m.b;
    // A flattened matrix has no inverse, and dividing by its determinant would give useless
    // coordinates.
    if (std::fabs(det) < 1e-12f) return false;
    float x = p.x - m.tx, y = p.y - m.ty;
    Vec2 local{(m.d * x - m.c * y) / det, (-m.b * x + m.a * y) / det};
    return pressRect(touchSize).contains(local);
}

UiFrame UiFrame::of(GameObject& o) {
    // Counted here and not in through(), so a query counts as one walk however deep the object is.
    ++frameCounters().hierarchyWalks;
    return through(o);
}

UiFrame UiFrame::through(GameObject& o) {
    // An object without a rectangle ends the climb: whatever lies above it has no effect on the
    // frame.
    if (!o.getComponent<RectTransform>()) return screen(o.engine());
    UiFrame parent = o.parent() ? through(*o.parent()) : screen(o.engine());
    return layout(o, parent);
}

}  // namespace eng
