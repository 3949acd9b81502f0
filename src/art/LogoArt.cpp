#include "src/art/LogoArt.h"

#include <cmath>
#include <vector>

#include "engine/core/DetMath.h"
#include "src/art/ArtPaths.h"
#include "src/art/ShapeBuilder.h"

namespace art {

using eng::Color;
using eng::Vec2;

namespace {

constexpr Color W = Color::white();
// Letters are drawn on a cap height of 100 with strokes of this width.
constexpr float kStrokeW = 24;

// Each letter draws itself with its left edge at x and returns its advance.
float letterT(ShapeBuilder& b, float x) {
    b.line({x + 12, 88}, {x + 70, 88}, kStrokeW, W);
    b.line({x + 41, 88}, {x + 41, 12}, kStrokeW, W);
    return 82;
}

float letterW(ShapeBuilder& b, float x) {
    b.polyline({{x + 12, 88}, {x + 32, 12}, {x + 56, 66}, {x + 80, 12}, {x + 100, 88}}, kStrokeW, W);
    return 112;
}

float letterI(ShapeBuilder& b, float x) {
    b.line({x + 12, 12}, {x + 12, 88}, kStrokeW, W);
    return 24;
}

float letterR(ShapeBuilder& b, float x) {
    b.line({x + 12, 12}, {x + 12, 88}, kStrokeW, W);
    b.line({x + 12, 88}, {x + 38, 88}, kStrokeW, W, false);
    b.arcStroke({x + 38, 69}, 19, kStrokeW, 90, -180, W, false, 20);
    b.line({x + 38, 50}, {x + 12, 50}, kStrokeW, W, false);
    b.line({x + 36, 50}, {x + 62, 12}, kStrokeW, W);
    return 74;
}

// The Q is a ring with the ball rolling off it: the game in one letter.
float letterQ(ShapeBuilder& b, float x) {
    Vec2 c{x + 50, 50};
    b.arcStroke(c, 38, kStrokeW, 0, 360, W, false, 48);
    b.line(polar(c, 36, -45), polar(c, 56, -45), kStrokeW * 0.75f, W);
    b.disc(polar(c, 62, -45), 13, W, 24);
    return 112;
}

// Two bowls joined by a diagonal spine, so the counters stay open under the bold stroke.
float letterS(ShapeBuilder& b, float x) {
    const float r = 24, w = kStrokeW * 0.92f;
    const Vec2 top{x + 36, 64}, bottom{x + 36, 36};
    b.arcStroke(top, r, w, 25, 180, W, true, 24);
    b.arcStroke(bottom, r, w, 25, -180, W, true, 24);
    b.line(polar(top, r, 205), polar(bottom, r, 25), w, W, false);
    return 72;
}

eng::VectorShape lettering() {
    ShapeBuilder b;
    const float gap = 16;
    // Advances: T 82, W 112, I 24, R 74, Q 112, S 72, plus five gaps.
    const float total = 82 + 112 + 24 + 74 + 112 + 72 + 5 * gap;
    float x = -total * 0.5f;
    b.setTransform(eng::Affine2::trs({0, -50}, 0, {1, 1}));
    x += letterT(b, x) + gap;
    x += letterW(b, x) + gap;
    x += letterI(b, x) + gap;
    x += letterR(b, x) + gap;
    x += letterQ(b, x) + gap;
    letterS(b, x);
    return b.build("LogoText", kLogoTextSize);
}

// Ten teeth round a thin rim, so the spin reads. At rotation 0 the first gear has a tooth on
// the line to the second and the second a gap there: turned at equal rates in opposite senses
// they stay in mesh.
constexpr int kGearTeeth = 10;

eng::VectorShape gear(const char* name, float phaseDeg) {
    ShapeBuilder b;
    b.gear({0, 0}, 0.34f, 0.48f, 0.15f, kGearTeeth, W, phaseDeg);
    b.disc({0, 0}, 0.07f, grey(0.75f), 16);
    return b.build(name, {1, 1});
}

float meshLineDeg() {
    Vec2 d = kLogoGear2Offset - kLogoGear1Offset;
    return eng::math::atan2(d.y, d.x) * eng::kRad2Deg;
}

}  // namespace

void addLogoArt(eng::SpriteLibrary& lib) {
    lib.add(paths::kLogoText, lettering());
    float line = meshLineDeg();
    lib.add(paths::kLogoGear1, gear("LogoGear1", line));
    lib.add(paths::kLogoGear2, gear("LogoGear2", line + 180 + 180.0f / kGearTeeth));
}

}  // namespace art
