#include "engine/render/ScreenShape.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawList.h"

namespace eng {

namespace {

bool believable(float v) { return std::isfinite(v) && v >= 1; }

float inset(float v, float windowSide) {
    if (!std::isfinite(v) || v < 0) return 0;
    return std::min(v, windowSide * 0.5f);
}

}  // namespace

ScreenShape ScreenShape::of(float w, float h, float top, float right, float bottom, float left) {
    ScreenShape s;
    // A window with no size yet (or past belief) is shown as the reference.
    if (!believable(w) || !believable(h)) return s;
    w = std::min(w, kMaxSide);
    h = std::min(h, kMaxSide);
    s.windowWidth = w;
    s.windowHeight = h;
    s.insetTop = inset(top, h);
    s.insetBottom = inset(bottom, h);
    s.insetLeft = inset(left, w);
    s.insetRight = inset(right, w);
    const float cw = DrawList::kCanvasWidth, ch = DrawList::kCanvasHeight;
    // Upright, the reference fits whole and the screen grows along the other side. A wide
    // screen takes the scale it would have held upright (its height across the reference's
    // width, its width along the height): controls keep their size.
    float scale = std::min(w / cw, h / ch);
    if (w > h) scale = std::min(h / kWideHeight, w / ch);
    s.scale = scale;
    // The side that fits exactly is the reference's own, without rounding.
    s.width = scale == w / cw ? cw : w / scale;
    s.height = scale == h / ch ? ch : h / scale;
    s.x = (cw - s.width) * 0.5f;
    s.y = (ch - s.height) * 0.5f;
    s.safeX = s.x + s.insetLeft / scale;
    s.safeY = s.y + s.insetBottom / scale;
    s.safeWidth = s.width - (s.insetLeft + s.insetRight) / scale;
    s.safeHeight = s.height - (s.insetTop + s.insetBottom) / scale;
    return s;
}

float ScreenShape::worldZoom() const {
    return std::min({1.0f, width / DrawList::kCanvasWidth, height / DrawList::kCanvasHeight});
}

}  // namespace eng
