#include "src/art/ColorShapeArt.h"

#include <array>
#include <cmath>
#include <vector>

#include "src/art/ArtPaths.h"
#include "src/art/ShapeBuilder.h"

namespace art {

using eng::Color;
using eng::Vec2;

namespace {

constexpr std::array<std::string_view, kColorShapeCount> kNames = {
    "circle", "triangle", "square", "diamond", "star", "cross", "heart", "ring",
};

const Color kCore = grey(kColorShapeCoreGrey);
const Color kRim = Color::white();
// The core lies within this radius, so core and rim fit the 1x1 box.
constexpr float kCoreR = 0.5f - kColorShapeRim;
// The rim along an outline given counter-clockwise: a band outside every edge and a bevel at every
// corner. Few triangles: the marks are small on screen and many at once.
void rimEdges(ShapeBuilder& b, const std::vector<Vec2>& outline) {
    const size_t n = outline.size();
    std::vector<Vec2> out(n);
    for (size_t i = 0; i < n; ++i) {
        const Vec2 d = outline[(i + 1) % n] - outline[i];
        const float len = d.length();
        out[i] = len > 0 ? Vec2{d.y / len * kColorShapeRim, -d.x / len * kColorShapeRim} : Vec2{};
    }
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = outline[i], c = outline[(i + 1) % n];
        b.quad(a, c, c + out[i], a + out[i], kRim);
        b.triangle(a, a + out[(i + n - 1) % n], a + out[i], kRim);
    }
}

// A convex outline's rim: the outline filled in white, and its edges'.
void rimOf(ShapeBuilder& b, const std::vector<Vec2>& outline) {
    b.polygon(outline, kRim);
    rimEdges(b, outline);
}

void circle(ShapeBuilder& b) {
    // Smaller than the square's corners reach, so the two never pass for each other.
    const float r = kCoreR * 0.77f;
    b.disc({0, 0}, r + kColorShapeRim, kRim, 24);
    b.disc({0, 0}, r, kCore, 24);
}

void triangle(ShapeBuilder& b) {
    // Equilateral, pointing up, its box centred; the rim's bevelled corners keep it within the box.
    const float h = 2 * kCoreR * std::sqrt(3.0f) / 2;
    std::vector<Vec2> pts = {{0, h / 2}, {-kCoreR, -h / 2}, {kCoreR, -h / 2}};
    rimOf(b, pts);
    b.polygon(pts, kCore);
}

void square(ShapeBuilder& b) {
    const float s = kCoreR * 0.82f;
    std::vector<Vec2> pts = {{-s, -s}, {s, -s}, {s, s}, {-s, s}};
    rimOf(b, pts);
    b.polygon(pts, kCore);
}

void diamond(ShapeBuilder& b) {
    // Tall and slim, so that turned by any angle it is never the square.
    std::vector<Vec2> pts = {{0, kCoreR}, {-kCoreR * 0.55f, 0}, {0, -kCoreR}, {kCoreR * 0.55f, 0}};
    rimOf(b, pts);
    b.polygon(pts, kCore);
}

void star(ShapeBuilder& b) {
    const float outer = kCoreR, inner = outer * 0.45f;
    std::vector<Vec2> pts;
    for (int i = 0; i < 10; ++i) pts.push_back(polar({0, 0}, i % 2 ? inner : outer, 90 + 36.0f * i));
    // A star is not convex: its white fill is the star itself, then the rim.
    b.star({0, 0}, outer, inner, 5, kRim);
    rimEdges(b, pts);
    b.star({0, 0}, outer, inner, 5, kCore);
}

void cross(ShapeBuilder& b) {
    const float arm = kCoreR, half = kCoreR * 0.34f;
    std::vector<Vec2> pts = {{-half, arm}, {-half, half}, {-arm, half}, {-arm, -half}, {-half, -half}, {-half, -arm},
                             {half, -arm}, {half, -half}, {arm, -half}, {arm, half},   {half, half},   {half, arm}};
    b.rect({0, 0}, 2 * half, 2 * arm, kRim).rect({0, 0}, 2 * arm, 2 * half, kRim);
    rimEdges(b, pts);
    b.rect({0, 0}, 2 * half, 2 * arm, kCore).rect({0, 0}, 2 * arm, 2 * half, kCore);
}

void heart(ShapeBuilder& b) {
    // Two lobes and a point below; the rim is the same parts grown by its width.
    const float lobe = kCoreR * 0.5f;
    const Vec2 l{-lobe * 0.95f, kCoreR * 0.3f}, r{lobe * 0.95f, kCoreR * 0.3f};
    const Vec2 tip{0, -kCoreR * 0.88f};
    auto parts = [&](float grow, Color c) {
        b.disc(l, lobe + grow, c, 16).disc(r, lobe + grow, c, 16);
        const Vec2 wl = polar(l, lobe + grow, 215), wr = polar(r, lobe + grow, -35);
        b.polygon({wl, {0, tip.y - grow * 1.4f}, wr, {0, l.y}}, c);
    };
    parts(kColorShapeRim, kRim);
    parts(0, kCore);
}

void ring(ShapeBuilder& b) {
    // A hollow circle: the white middle tells it from the filled circle.
    b.disc({0, 0}, 0.5f, kRim, 24);
    b.annulus({0, 0}, kCoreR * 0.5f, kCoreR, 0, 360, kCore, 24);
}

}  // namespace

std::string_view colorShapeName(int slot) {
    if (slot < 0 || slot >= kColorShapeCount) return "none";
    return kNames[size_t(slot)];
}

eng::VectorShape makeColorShape(int slot) {
    ShapeBuilder b;
    switch (slot) {
        case 0:
            circle(b);
            break;
        case 1:
            triangle(b);
            break;
        case 2:
            square(b);
            break;
        case 3:
            diamond(b);
            break;
        case 4:
            star(b);
            break;
        case 5:
            cross(b);
            break;
        case 6:
            heart(b);
            break;
        case 7:
            ring(b);
            break;
        default:
            break;
    }
    return b.build(std::string(colorShapeName(slot)), {1, 1});
}

void addColorShapeArt(eng::SpriteLibrary& lib) {
    for (int i = 0; i < kColorShapeCount; ++i) lib.add(paths::colorShape(i), makeColorShape(i));
}

}  // namespace art
