#include "engine/backend/CanvasFit.h"

#include <algorithm>

#include "engine/render/DrawList.h"
#include "engine/render/ScreenShape.h"

namespace eng {

CanvasFit CanvasFit::fit(float windowWidth, float windowHeight) {
    const ScreenShape s = ScreenShape::of(windowWidth, windowHeight);
    return fit(windowWidth, windowHeight, {s.x, s.y}, {s.x + s.width, s.y + s.height});
}

CanvasFit CanvasFit::fit(float windowWidth, float windowHeight, Vec2 viewMin, Vec2 viewMax) {
    CanvasFit f;
    // A window of no size (minimised on some systems) keeps a usable, non-zero scale.
    float w = std::max(windowWidth, 1.0f), h = std::max(windowHeight, 1.0f);
    float vw = std::max(viewMax.x - viewMin.x, 1.0f), vh = std::max(viewMax.y - viewMin.y, 1.0f);
    f.scale = std::min(w / vw, h / vh);
    f.viewWidth = vw * f.scale;
    f.viewHeight = vh * f.scale;
    f.viewX = (w - f.viewWidth) * 0.5f;
    f.viewY = (h - f.viewHeight) * 0.5f;
    f.width = DrawList::kCanvasWidth * f.scale;
    f.height = DrawList::kCanvasHeight * f.scale;
    f.x = f.viewX - viewMin.x * f.scale;
    f.y = f.viewY + (viewMax.y - DrawList::kCanvasHeight) * f.scale;
    return f;
}

// Points past the screen (in bars, or off the window) map outside it on purpose: nothing there
// is hit, but a tap still counts as a tap.
Vec2 CanvasFit::windowToCanvas(Vec2 p) const { return {(p.x - x) / scale, DrawList::kCanvasHeight - (p.y - y) / scale}; }

Vec2 CanvasFit::canvasToWindow(Vec2 c) const { return {x + c.x * scale, y + (DrawList::kCanvasHeight - c.y) * scale}; }

}  // namespace eng
