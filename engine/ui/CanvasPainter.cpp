#include "engine/ui/CanvasPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/DetMath.h"
#include "engine/core/Engine.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceWalker.h"
#include "engine/ui/RadialFill.h"
#include "engine/ui/Text.h"

namespace eng {

namespace {

// Appends the triangles added since `start` to the command list, joining the previous range of
// triangles when nothing came between.
void closeTriangles(DrawList& out, size_t start) {
    size_t end = out.canvasTriangles.size();
    if (end == start) return;
    if (!out.canvasCommands.empty()) {
        CanvasCommand& last = out.canvasCommands.back();
        if (last.kind == CanvasCommand::Kind::Triangles && last.first + last.count == start) {
            last.count += uint32_t(end - start);
            return;
        }
    }
    out.canvasCommands.push_back({CanvasCommand::Kind::Triangles, uint32_t(start), uint32_t(end - start)});
}

Color withAlpha(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

// A triangle nobody would see: clear at every corner, no area (a widget scaled to nothing), or
// wholly off the canvas (the footer parked below it). Filling pixels is most of a drawn frame's
// cost, and these add to it for nothing.
bool unseen(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, const DrawList& out) {
    if (a.color.a <= 0 && b.color.a <= 0 && c.color.a <= 0) return true;
    if (std::fabs(cross(b.pos - a.pos, c.pos - a.pos)) < 1e-4f) return true;
    const float x0 = out.viewMin.x, y0 = out.viewMin.y, x1 = out.viewMax.x, y1 = out.viewMax.y;
    if (a.pos.x < x0 && b.pos.x < x0 && c.pos.x < x0) return true;
    if (a.pos.x > x1 && b.pos.x > x1 && c.pos.x > x1) return true;
    if (a.pos.y < y0 && b.pos.y < y0 && c.pos.y < y0) return true;
    return a.pos.y > y1 && b.pos.y > y1 && c.pos.y > y1;
}

// A box (in a widget's own units) that the matrix puts wholly off the screen.
bool offCanvas(const Affine2& m, Vec2 lo, Vec2 hi, const DrawList& out) {
    const Vec2 p[4] = {m.apply(lo), m.apply({hi.x, lo.y}), m.apply(hi), m.apply({lo.x, hi.y})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return x1 < out.viewMin.x || y1 < out.viewMin.y || x0 > out.viewMax.x || y0 > out.viewMax.y;
}

}  // namespace

void CanvasPainter::paint(Engine& e, DrawList& out) {
    InterfaceWalker::walk(e, [&](const UiNode& n) { paintNode(n, out); });
}

void CanvasPainter::paintNode(const UiNode& n, DrawList& out) {
    if (n.alpha <= 0) return;
    Image* img = nullptr;
    Text* txt = nullptr;
    Button* btn = nullptr;
    for (auto& c : n.object->components()) {
        Component* p = c.get();
        if (p->destroyed() || !p->enabled()) continue;
        if (!img) img = p->as<Image>();
        if (!txt) txt = p->as<Text>();
        if (!btn) btn = p->as<Button>();
    }
    if (!img && !txt) return;
    Color tint = Color::white();
    if (btn && btn->tintWhilePressed && btn->isHeld()) tint = btn->pressedTint;
    if (img) image(*img, n, tint, out);
    if (txt) text(*txt, n, tint, out);
}

void CanvasPainter::image(Image& img, const UiNode& n, const Color& tint, DrawList& out) {
    const Color color = withAlpha(img.color, n.alpha) * tint;
    if (color.a <= 0) return;
    const VectorShape* shape = img.shape();
    if (!shape && !img.sprite.empty()) return;  // a picture that is not there draws nothing
    const bool radial = img.fillType == ImageFill::Radial360;
    if (radial && img.fillAmount() <= 0) return;

    const Rect r = n.frame.localRect();
    const Affine2& m = n.frame.matrix;
    // Scaled to nothing (a panel or button waiting to pop in): every triangle would have no area.
    if (m.a * m.d - m.b * m.c == 0 || r.width == 0 || r.height == 0) return;
    RadialFill fill(r.center(), radial ? img.fillAmount() : 1, img.fillClockwise);
    const size_t start = out.canvasTriangles.size();
    DrawVertex tri[3];
    int corners = 0;
    auto emit = [&](const DrawVertex& v) {
        tri[corners++] = {m.apply(v.pos), v.color};
        if (corners < 3) return;
        corners = 0;
        if (unseen(tri[0], tri[1], tri[2], out)) return;
        out.canvasTriangles.push_back(tri[0]);
        out.canvasTriangles.push_back(tri[1]);
        out.canvasTriangles.push_back(tri[2]);
    };

    if (!shape) {
        if (offCanvas(m, {r.x, r.y}, {r.x + r.width, r.y + r.height}, out)) return;
        const DrawVertex q[4] = {{{r.x, r.y}, color},
                                 {{r.x + r.width, r.y}, color},
                                 {{r.x + r.width, r.y + r.height}, color},
                                 {{r.x, r.y + r.height}, color}};
        fill.clip(q[0], q[1], q[2], emit);
        fill.clip(q[0], q[2], q[3], emit);
    } else if (shape->size.x != 0 && shape->size.y != 0) {
        float sx = r.width / shape->size.x, sy = r.height / shape->size.y;
        if (img.preserveAspect) {
            float s = std::min(std::fabs(sx), std::fabs(sy));
            sx = std::copysign(s, sx);
            sy = std::copysign(s, sy);
        }
        const Vec2 c = r.center();
        // Parked off the screen (a panel waiting below it): nothing of it is looked at.
        if (shape->boundsKnown) {
            Vec2 a{c.x + shape->boundsMin.x * sx, c.y + shape->boundsMin.y * sy};
            Vec2 b{c.x + shape->boundsMax.x * sx, c.y + shape->boundsMax.y * sy};
            if (offCanvas(m, {std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}, out)) return;
        }
        const auto& tris = shape->triangles;
        for (size_t i = 0; i + 2 < tris.size(); i += 3) {
            DrawVertex v[3];
            for (int k = 0; k < 3; ++k) {
                const ShapeVertex& s = tris[i + size_t(k)];
                v[k] = {{c.x + s.pos.x * sx, c.y + s.pos.y * sy}, s.color * color};
            }
            fill.clip(v[0], v[1], v[2], emit);
        }
    }
    closeTriangles(out, start);
}

void CanvasPainter::text(Text& txt, const UiNode& n, const Color& tint, DrawList& out) {
    if (txt.text.empty()) return;
    DrawText t;
    t.color = withAlpha(txt.color, n.alpha) * tint;
    t.outline = txt.outline && txt.outlineWidth > 0;
    t.outlineColor = withAlpha(txt.outlineColor, n.alpha);
    t.outlineWidth = txt.outlineWidth;
    if (t.color.a <= 0 && (!t.outline || t.outlineColor.a <= 0)) return;
    const Affine2& m = n.frame.matrix;
    float sx = std::sqrt(m.a * m.a + m.b * m.b), sy = std::sqrt(m.c * m.c + m.d * m.d);
    t.scale = std::sqrt(sx * sy);
    if (t.scale <= 0) return;
    t.text = &txt.text;
    t.center = m.apply(n.frame.localCenter());
    t.size = n.frame.size;
    // Off the canvas by more than its box (and any turn of it): not drawn.
    const float reach = 0.75f * (std::fabs(t.size.x) + std::fabs(t.size.y) + txt.fontSize) * t.scale;
    if (t.center.x + reach < out.viewMin.x || t.center.x - reach > out.viewMax.x || t.center.y + reach < out.viewMin.y ||
        t.center.y - reach > out.viewMax.y)
        return;
    t.fontSize = txt.fontSize;
    t.rotation = eng::math::atan2(m.b, m.a) * kRad2Deg;
    t.align = txt.alignment;
    if (const VectorShape* glyph = txt.leadGlyph()) {
        t.glyph = glyph;
        t.glyphBytes = uint8_t(std::min<size_t>(txt.glyphMark.size(), 255));
    }
    out.texts.push_back(t);
    out.canvasCommands.push_back({CanvasCommand::Kind::Text, uint32_t(out.texts.size() - 1), 0});
}

}  // namespace eng
