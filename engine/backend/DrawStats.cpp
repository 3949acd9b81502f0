/*
 * Estimates what a frame costs to fill by replaying its draw list as plain geometry, with no
 * renderer involved. The clear is counted first as one full window, then world triangles are
 * mapped through the camera, and canvas commands through the fitted canvas. Each triangle is
 * clipped to the screen's rectangle in the window and its remaining area is added to the filled
 * pixels. Overlaps are counted again each time, which is what lets the overdraw ratio rise above
 * 1.
 */
#include "engine/backend/DrawStats.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/CanvasFit.h"

namespace eng {

namespace {

// Area of a triangle after clipping it to the rectangle [x0, x1] by [y0, y1] (any orientation).
double clippedArea(Vec2 a, Vec2 b, Vec2 c, float x0, float y0, float x1, float y1) {
    // Each of the four clips adds at most one corner to a convex shape, so a triangle ends with 7
    // at most and fits in 9.
    Vec2 poly[9] = {a, b, c}, next[9];
    int n = 3;
    // Walks the edges p to q, keeping inside corners and adding a point where an edge crosses the
    // border. Triangle (0,0), (4,0), (0,4) cut at x <= 2 becomes (0,0), (2,0), (2,2), (0,4), with
    // area 6 instead of 8.
    auto clip = [&](auto inside, auto cross) {
        int m = 0;
        for (int i = 0; i < n; ++i) {
            Vec2 p = poly[i], q = poly[(i + 1) % n];
            bool pin = inside(p), qin = inside(q);
            if (pin) next[m++] = p;
            if (pin != qin) next[m++] = cross(p, q);
        }
        n = m;
        std::copy(next, next + m, poly);
    };
    // Called only for an edge with one end on each side of the border, so the two x values differ
    // and the division is not by zero.
    auto atX = [](Vec2 p, Vec2 q, float x) {
        float t = (x - p.x) / (q.x - p.x);
        return Vec2{x, p.y + (q.y - p.y) * t};
    };
    auto atY = [](Vec2 p, Vec2 q, float y) {
        float t = (y - p.y) / (q.y - p.y);
        return Vec2{p.x + (q.x - p.x) * t, y};
    };
    clip([&](Vec2 p) { return p.x >= x0; }, [&](Vec2 p, Vec2 q) { return atX(p, q, x0); });
    if (n) clip([&](Vec2 p) { return p.x <= x1; }, [&](Vec2 p, Vec2 q) { return atX(p, q, x1); });
    if (n) clip([&](Vec2 p) { return p.y >= y0; }, [&](Vec2 p, Vec2 q) { return atY(p, q, y0); });
    if (n) clip([&](Vec2 p) { return p.y <= y1; }, [&](Vec2 p, Vec2 q) { return atY(p, q, y1); });
    // The cross products sum to twice the signed area; the sign depends on the winding, hence the
    // absolute value at the end.
    double area = 0;
    for (int i = 0; i < n; ++i) {
        const Vec2 p = poly[i], q = poly[(i + 1) % n];
        area += double(p.x) * q.y - double(q.x) * p.y;
    }
    return std::abs(area) * 0.5;
}

}  // namespace

DrawStats DrawStats::measure(const DrawList& frame, int pixelWidth, int pixelHeight) {
    DrawStats s;
    // windowPixels stays 0 here, and overdraw() then returns 0 instead of dividing by it.
    if (pixelWidth <= 0 || pixelHeight <= 0) return s;
    const CanvasFit fit = CanvasFit::fit(float(pixelWidth), float(pixelHeight), frame.viewMin, frame.viewMax);
    s.windowPixels = double(pixelWidth) * pixelHeight;
    // The clear.
    s.filledPixels = s.windowPixels;
    s.drawCalls = 1;
    const float x0 = fit.viewX, y0 = fit.viewY, x1 = fit.viewX + fit.viewWidth, y1 = fit.viewY + fit.viewHeight;

    // The world, through the camera as the painter maps it.
    if (!frame.worldTriangles.empty() && frame.cameraHalfHeight > 0) {
        const float ppu = fit.scale * frame.worldScale();
        const float cx = fit.x + fit.width * 0.5f, cy = fit.y + fit.height * 0.5f;
        const float co = std::cos(-frame.cameraRotation * kDeg2Rad), si = std::sin(-frame.cameraRotation * kDeg2Rad);
        auto map = [&](Vec2 p) {
            float dx = p.x - frame.cameraCenter.x, dy = p.y - frame.cameraCenter.y;
            return Vec2{cx + (dx * co - dy * si) * ppu, cy - (dx * si + dy * co) * ppu};
        };
        // Leftover vertices that make no whole triangle are dropped: 8 become 6.
        const size_t n = frame.worldTriangles.size() / 3 * 3;
        for (size_t i = 0; i < n; i += 3)
            s.filledPixels += clippedArea(map(frame.worldTriangles[i].pos), map(frame.worldTriangles[i + 1].pos),
                                          map(frame.worldTriangles[i + 2].pos), x0, y0, x1, y1);
        s.triangles += n / 3;
        s.drawCalls += 1;
    }

    for (const CanvasCommand& cmd : frame.canvasCommands) {
        if (cmd.kind == CanvasCommand::Kind::Triangles) {
            size_t first = cmd.first, total = frame.canvasTriangles.size();
            if (first >= total) continue;
            // Cut to the vertices that exist, then to whole triangles: first 4 and count 10 of 12
            // leave 8, so 6 are used.
            size_t n = std::min<size_t>(cmd.count, total - first) / 3 * 3;
            for (size_t i = 0; i < n; i += 3) {
                const auto& t = frame.canvasTriangles;
                s.filledPixels += clippedArea(fit.canvasToWindow(t[first + i].pos), fit.canvasToWindow(t[first + i + 1].pos),
                                              fit.canvasToWindow(t[first + i + 2].pos), x0, y0, x1, y1);
            }
            s.triangles += n / 3;
            s.drawCalls += 1;
        } else if (cmd.first < frame.texts.size()) {
            const DrawText& t = frame.texts[cmd.first];
            if (!t.text || t.text->empty()) continue;
            // A line of glyphs about half as wide as they are high, within the text's box.
            float h = t.fontSize * t.scale * 1.25f;
            // Font size 20 at scale 1 with a size() of 10 gives 110 wide by 25 high, unless the
            // box is narrower.
            float w = std::min(t.size.x * t.scale, 0.55f * t.fontSize * t.scale * float(t.text->size()));
            Vec2 c = t.center;
            Vec2 a = fit.canvasToWindow({c.x - w / 2, c.y - h / 2}), b = fit.canvasToWindow({c.x + w / 2, c.y + h / 2});
            // The two halves share the diagonal from a to b. Text rotation is not taken into
            // account.
            double area = clippedArea(a, {b.x, a.y}, b, x0, y0, x1, y1) + clippedArea(a, b, {a.x, b.y}, x0, y0, x1, y1);
            int quads = t.outline ? 2 : 1;
            s.filledPixels += area * quads;
            s.triangles += 2 * size_t(quads);
            s.drawCalls += size_t(quads);
            ++s.texts;
        }
    }
    return s;
}

}  // namespace eng
