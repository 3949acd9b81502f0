#include "engine/backend/CanvasFit.h"

#include <algorithm>

#include "engine/render/DrawList.h"

namespace eng {

CanvasFit CanvasFit::fit(float windowWidth, float windowHeight) {
    CanvasFit f;
    // A window of no size (minimised on some systems) keeps a usable, non-zero scale.
    float w = std::max(windowWidth, 1.0f), h = std::max(windowHeight, 1.0f);
    f.scale = std::min(w / DrawList::kCanvasWidth, h / DrawList::kCanvasHeight);
    f.width = DrawList::kCanvasWidth * f.scale;
    f.height = DrawList::kCanvasHeight * f.scale;
    f.x = (w - f.width) * 0.5f;
    f.y = (h - f.height) * 0.5f;
    return f;
}

// Points in the bars map outside 0..640 x 0..960 on purpose: nothing there is hit, but a tap
// still counts as a tap.
Vec2 CanvasFit::windowToCanvas(Vec2 p) const {
    return {(p.x - x) / scale, DrawList::kCanvasHeight - (p.y - y) / scale};
}

Vec2 CanvasFit::canvasToWindow(Vec2 c) const {
    return {x + c.x * scale, y + (DrawList::kCanvasHeight - c.y) * scale};
}

}  // namespace eng
