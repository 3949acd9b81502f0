#include "src/art/BackgroundArt.h"

#include <cstdint>

#include "src/art/ArtPaths.h"
#include "src/art/ShapeBuilder.h"

namespace art {

using eng::Color;
using eng::Vec2;

namespace {

constexpr float kW = 640, kH = 960;

// A vertical gradient through several stops, top first.
void sky(ShapeBuilder& b, const std::vector<Color>& stops) {
    size_t n = stops.size() - 1;
    for (size_t i = 0; i < n; ++i) {
        float y0 = kH * 0.5f - kH * i / n, y1 = kH * 0.5f - kH * (i + 1) / n;
        b.gradientRect({0, (y0 + y1) * 0.5f}, kW, y0 - y1, stops[i], stops[i + 1]);
    }
}

// A glow that fades to nothing at its rim, clipped to the view by the caller's placement.
void glow(ShapeBuilder& b, Vec2 c, float r, Color col) { b.radialDisc(c, r, col, withAlpha(col, 0), 48); }

// Only the part of a band that stays inside the view, so the picture keeps its size.
void bandInView(ShapeBuilder& b, float r0, float r1, Color col) {
    const int n = 72;
    for (int i = 0; i < n; ++i) {
        float a0 = 360.0f * i / n, a1 = 360.0f * (i + 1) / n;
        Vec2 p[4] = {polar({0, 0}, r0, a0), polar({0, 0}, r1, a0), polar({0, 0}, r1, a1), polar({0, 0}, r0, a1)};
        bool inside = true;
        for (auto& q : p)
            if (q.x < -kW / 2 || q.x > kW / 2 || q.y < -kH / 2 || q.y > kH / 2) inside = false;
        if (inside) b.quad(p[0], p[1], p[2], p[3], col);
    }
}

}  // namespace

eng::VectorShape makeDayBackground() {
    ShapeBuilder b;
    sky(b, {rgb(252, 246, 238), rgb(246, 242, 240), rgb(232, 240, 248), rgb(222, 236, 248)});
    glow(b, {0, 0}, 300, rgb(255, 255, 255, 0.55f));
    bandInView(b, 238, 246, rgb(255, 255, 255, 0.5f));
    bandInView(b, 300, 304, rgb(255, 255, 255, 0.35f));
    return b.build("BackgroundDay", {kW, kH});
}

eng::VectorShape makeNightBackground() {
    ShapeBuilder b;
    sky(b, {rgb(18, 22, 46), rgb(24, 26, 56), rgb(30, 26, 62), rgb(36, 24, 60)});
    glow(b, {0, 0}, 320, rgb(92, 80, 170, 0.35f));
    bandInView(b, 238, 246, rgb(150, 140, 230, 0.12f));
    bandInView(b, 300, 304, rgb(150, 140, 230, 0.08f));
    // Still stars from a fixed sequence, so every launch shows the same sky.
    uint32_t s = 12345u;
    auto next = [&s] {
        s = s * 1664525u + 1013904223u;
        return (s >> 8) / 16777216.0f;
    };
    for (int i = 0; i < 46; ++i) {
        Vec2 p{(next() - 0.5f) * (kW - 20), (next() - 0.5f) * (kH - 20)};
        float r = 1.0f + next() * 1.8f;
        float a = 0.25f + next() * 0.45f;
        b.disc(p, r, rgb(236, 232, 255, a), 8);
    }
    return b.build("BackgroundNight", {kW, kH});
}

void addBackgroundArt(eng::SpriteLibrary& lib) {
    lib.add(paths::kBackgroundDay, makeDayBackground());
    lib.add(paths::kBackgroundNight, makeNightBackground());
}

}  // namespace art
