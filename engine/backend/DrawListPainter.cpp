#include "engine/backend/DrawListPainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/backend/TextCache.h"
#include "engine/render/TextLineLayout.h"

namespace eng {

namespace {

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(clamp01(v) * 255.0f)); }

SDL_Color toSdl(const Color& c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

constexpr int kMaxTextPixels = 512;

}  // namespace

DrawListPainter::DrawListPainter(TextCache* texts) : texts_(texts) { verts_.reserve(4096); }

DrawListPainter::~DrawListPainter() = default;

Color DrawListPainter::barColor(const Color& background) { return {background.r, background.g, background.b, 1}; }

int DrawListPainter::renderPixelSize(float wantedPixels, bool naturalScale) {
    if (!(wantedPixels >= 0.5f)) return 0;
    if (naturalScale) return std::clamp(static_cast<int>(std::lround(wantedPixels)), 1, kMaxTextPixels);
    // Steps of an eighth of an octave, rounded up so that the picture is only ever shrunk.
    constexpr double kStepsPerOctave = 8;
    double k = std::ceil(std::log2(static_cast<double>(wantedPixels)) * kStepsPerOctave - 1e-6);
    int px = static_cast<int>(std::ceil(std::exp2(k / kStepsPerOctave) - 1e-6));
    return std::clamp(px, 1, kMaxTextPixels);
}

void DrawListPainter::paint(SDL_Renderer* r, const DrawList& frame, int pixelWidth, int pixelHeight) {
    if (!r || pixelWidth <= 0 || pixelHeight <= 0) return;
    const CanvasFit fit = CanvasFit::fit(static_cast<float>(pixelWidth), static_cast<float>(pixelHeight), frame.viewMin,
                                         frame.viewMax);

    // One clear: the bars (only where a replay's screen differs from the window) take the background's colour, so the canvas needs no fill of its own
    // (every pixel is filled once before anything is drawn on it).
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_Color bg = toSdl(barColor(frame.background));
    SDL_SetRenderDrawColor(r, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(r);

    // Whole pixels for the screen, so nothing bleeds into bars.
    SDL_Rect canvas;
    canvas.x = static_cast<int>(std::lround(fit.viewX));
    canvas.y = static_cast<int>(std::lround(fit.viewY));
    canvas.w = static_cast<int>(std::lround(fit.viewX + fit.viewWidth)) - canvas.x;
    canvas.h = static_cast<int>(std::lround(fit.viewY + fit.viewHeight)) - canvas.y;
    SDL_RenderSetClipRect(r, &canvas);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);

    // World: the camera's view of cameraHalfHeight above and below its centre fills the
    // reference canvas's height (shrunk by the world zoom) and goes on to the screen's edges; a
    // camera turned by a shake shows the world turned the other way.
    if (!frame.worldTriangles.empty() && frame.cameraHalfHeight > 0) {
        const float ppu = fit.scale * frame.worldScale();
        const float cx = fit.x + fit.width * 0.5f, cy = fit.y + fit.height * 0.5f;
        const float co = std::cos(-frame.cameraRotation * kDeg2Rad), si = std::sin(-frame.cameraRotation * kDeg2Rad);
        const size_t n = frame.worldTriangles.size() / 3 * 3;
        verts_.resize(n);
        for (size_t i = 0; i < n; ++i) {
            const DrawVertex& v = frame.worldTriangles[i];
            float dx = v.pos.x - frame.cameraCenter.x, dy = v.pos.y - frame.cameraCenter.y;
            float rx = dx * co - dy * si, ry = dx * si + dy * co;
            verts_[i].position = {cx + rx * ppu, cy - ry * ppu};
            verts_[i].color = toSdl(v.color);
            verts_[i].tex_coord = {0, 0};
        }
        if (n) SDL_RenderGeometry(r, flat_, verts_.data(), static_cast<int>(n), nullptr, 0);
    }

    for (const CanvasCommand& cmd : frame.canvasCommands) {
        if (cmd.kind == CanvasCommand::Kind::Triangles) {
            size_t first = cmd.first, total = frame.canvasTriangles.size();
            if (first >= total) continue;
            size_t n = std::min<size_t>(cmd.count, total - first) / 3 * 3;
            if (!n) continue;
            verts_.resize(n);
            for (size_t i = 0; i < n; ++i) {
                const DrawVertex& v = frame.canvasTriangles[first + i];
                Vec2 p = fit.canvasToWindow(v.pos);
                verts_[i].position = {p.x, p.y};
                verts_[i].color = toSdl(v.color);
                verts_[i].tex_coord = {0, 0};
            }
            SDL_RenderGeometry(r, flat_, verts_.data(), static_cast<int>(n), nullptr, 0);
        } else if (cmd.first < frame.texts.size()) {
            drawText(r, frame.texts[cmd.first], fit);
        }
    }
    SDL_RenderSetClipRect(r, nullptr);
}

void DrawListPainter::drawText(SDL_Renderer* r, const DrawText& text, const CanvasFit& fit) {
    if (!texts_ || !text.text || text.text->empty() || text.color.a <= 0) return;
    const float wanted = text.fontSize * text.scale * fit.scale;
    const bool natural = std::fabs(text.scale - 1.0f) < 1e-3f;
    const int px = renderPixelSize(wanted, natural);
    if (px <= 0) return;
    // Canvas units per texture pixel.
    const float unit = (natural ? 1.0f : wanted / static_cast<float>(px)) / fit.scale;

    const std::string_view shown = text.shown();
    const TextCache::Entry* fill = shown.empty() ? nullptr : texts_->get(shown, px, 0, text.align);
    if (!fill && !text.glyph) return;
    const TextCache::Entry* ring = nullptr;
    if (fill && text.outline && text.outlineWidth > 0 && text.outlineColor.a > 0) {
        // Outline width in canvas units, as texture pixels of this size.
        int outlinePx = std::max(1, static_cast<int>(std::lround(text.outlineWidth * text.scale / unit)));
        ring = texts_->get(shown, px, outlinePx, text.align);
    }

    // The line (glyph and fill) in the text's own frame (canvas units, y up), placed in the
    // widget's rectangle by the alignment and centred vertically.
    const TextLineLayout line = TextLineLayout::of(text, fill ? fill->width * unit : 0);
    const float midX = line.textMidX;

    const float co = std::cos(text.rotation * kDeg2Rad), si = std::sin(text.rotation * kDeg2Rad);
    const bool upright = std::fabs(text.rotation) < 1e-3f;

    if (text.glyph) {
        glyph_.clear();
        line.appendGlyph(text, glyph_);
        verts_.resize(glyph_.size());
        for (size_t i = 0; i < glyph_.size(); ++i) {
            Vec2 p = fit.canvasToWindow(glyph_[i].pos);
            verts_[i].position = {p.x, p.y};
            verts_[i].color = toSdl(glyph_[i].color);
            verts_[i].tex_coord = {0, 0};
        }
        if (!verts_.empty()) SDL_RenderGeometry(r, flat_, verts_.data(), static_cast<int>(verts_.size()), nullptr, 0);
        if (!fill) return;
    }
    auto quad = [&](const TextCache::Entry& e, const Color& tint) {
        const float hw = e.width * unit * 0.5f, hh = e.height * unit * 0.5f;
        // Corners: top left, top right, bottom left, bottom right.
        const float lx[4] = {midX - hw, midX + hw, midX - hw, midX + hw};
        const float ly[4] = {hh, hh, -hh, -hh};
        SDL_Vertex q[4];
        SDL_Color c = toSdl(tint);
        for (int i = 0; i < 4; ++i) {
            Vec2 local{lx[i] * co - ly[i] * si, lx[i] * si + ly[i] * co};
            Vec2 p = fit.canvasToWindow(text.center + local);
            q[i].position = {p.x, p.y};
            q[i].color = c;
            q[i].tex_coord = {static_cast<float>(i & 1), static_cast<float>(i >> 1)};
        }
        // Texels land on whole pixels when nothing scales or turns the text.
        if (upright && natural) {
            float sx = std::round(q[0].position.x) - q[0].position.x;
            float sy = std::round(q[0].position.y) - q[0].position.y;
            for (SDL_Vertex& v : q) {
                v.position.x += sx;
                v.position.y += sy;
            }
        }
        static const int kIndices[6] = {0, 1, 2, 1, 3, 2};
        SDL_RenderGeometry(r, e.texture, q, 4, kIndices, 6);
    };

    if (ring) {
        Color oc = text.outlineColor;
        oc.a *= text.color.a;
        quad(*ring, oc);
    }
    quad(*fill, text.color);
}

}  // namespace eng
