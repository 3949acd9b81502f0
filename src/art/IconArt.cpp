/*
 * Draws the interface icons as vector shapes, each in a 1x1 box around the origin with +y up. A
 * table pairs every icon name with a function that adds its parts to a ShapeBuilder; makeIcon
 * looks the name up, runs the function on a fresh builder and builds the result. Parts are laid
 * down in order, later ones over earlier ones, so details and slashes come last. Registration
 * walks paths::iconNames() and not the table, so a new icon has to be entered in both under the
 * same spelling.
 */
#include "src/art/IconArt.h"

#include <cmath>
#include <string>

#include "engine/core/DetMath.h"
#include "src/art/ArtPaths.h"
#include "src/art/ShapeBuilder.h"

namespace art {

using eng::Color;
using eng::Vec2;

namespace {

// White takes on the renderer's colour in full, and the greys below become darker shades of that
// colour, so an icon needs no second colour of its own.
constexpr Color W = Color::white();
constexpr Color kDetail = grey(0.72f);
constexpr Color kOff = grey(0.55f);  // a switched-off glyph under its slash

// The handle's feet end at y 0.16 and the bag's top edge is at 0.2, so the bag, drawn second,
// covers them.
void shop(ShapeBuilder& b) {
    b.arcStroke({0, 0.16f}, 0.17f, 0.08f, 0, 180, W, true, 20);
    b.roundedRect({0, -0.1f}, 0.74f, 0.6f, 0.1f, W);
    b.disc({-0.17f, 0.09f}, 0.04f, kDetail, 12);
    b.disc({0.17f, 0.09f}, 0.04f, kDetail, 12);
}

void modes(ShapeBuilder& b) {
    // g is half of a tile plus the space between tiles: 0.5 * (0.1 + 0.36) = 0.23 puts the
    // squares' centres 0.46 apart and leaves 0.1 between them.
    const float s = 0.36f, g = 0.5f * (0.1f + s);
    b.roundedRect({-g, g}, s, s, 0.08f, W);
    b.disc({g, g}, s * 0.52f, W, 32);
    b.roundedRect({-g, -g}, s, s, 0.08f, W);
    b.roundedRect({g, -g}, s, s, 0.08f, W);
}

void leaderboards(ShapeBuilder& b) {
    // Each bar is centred at base plus half its own height, so all stand on y -0.4. When a height
    // changes, its offset must change by half as much. The middle bar ends at 0.32, just under the
    // star's lower points at about 0.33.
    const float base = -0.4f, w = 0.25f;
    b.roundedRect({-0.29f, base + 0.25f}, w, 0.5f, 0.05f, W);
    b.roundedRect({0, base + 0.36f}, w, 0.72f, 0.05f, W);
    b.roundedRect({0.29f, base + 0.18f}, w, 0.36f, 0.05f, W);
    b.star({0, 0.4f}, 0.085f, 0.04f, 5, W);
    b.rect({0, base + 0.55f}, 0.06f, 0.14f, kDetail);
}

// The two handles are the same half circle mirrored: both start at 90 degrees, and the negative
// sweep runs clockwise to bulge right. The lower half disc has its flat side at y 0.24, where the
// rectangle of equal width, 0.52, begins.
void achievements(ShapeBuilder& b) {
    b.arcStroke({-0.26f, 0.2f}, 0.11f, 0.06f, 90, 180, W, true, 14);
    b.arcStroke({0.26f, 0.2f}, 0.11f, 0.06f, 90, -180, W, true, 14);
    b.rect({0, 0.32f}, 0.52f, 0.16f, W);
    b.pie({0, 0.24f}, 0.26f, 180, 180, W, 24);
    b.rect({0, -0.12f}, 0.1f, 0.2f, W);
    b.roundedRect({0, -0.3f}, 0.42f, 0.14f, 0.04f, W);
    b.star({0, 0.2f}, 0.1f, 0.045f, 5, kDetail);
}

void share(ShapeBuilder& b) {
    const Vec2 a{0.24f, 0.27f}, m{-0.24f, 0}, c{0.24f, -0.27f};
    b.line(a, m, 0.07f, W);
    b.line(m, c, 0.07f, W);
    b.disc(a, 0.13f, W, 28);
    b.disc(m, 0.13f, W, 28);
    b.disc(c, 0.13f, W, 28);
}

void settings(ShapeBuilder& b) { b.gear({0, 0}, 0.31f, 0.45f, 0.13f, 8, W, 22.5f); }

// The colour is a parameter so that the on and off icons share one drawing.
void note(ShapeBuilder& b, Color col) {
    b.ellipse({-0.2f, -0.26f}, 0.14f, 0.1f, 20, col, 24);
    b.ellipse({0.22f, -0.18f}, 0.14f, 0.1f, 20, col, 24);
    b.rect({-0.08f, 0.02f}, 0.07f, 0.56f, col);
    b.rect({0.34f, 0.1f}, 0.07f, 0.56f, col);
    // The beam runs between the stems' outer edges, -0.115 and 0.375, and rises by 0.08, as the
    // right stem stands 0.08 higher. The stem tops, at 0.3 and 0.38, end halfway through it.
    b.quad({-0.115f, 0.24f}, {0.375f, 0.32f}, {0.375f, 0.44f}, {-0.115f, 0.36f}, col);
}

void musicOn(ShapeBuilder& b) { note(b, W); }

// The glyph is grey so that the white slash stands out where it crosses; in white the two would
// merge. The slash must come last.
void musicOff(ShapeBuilder& b) {
    note(b, kOff);
    b.line({-0.38f, 0.38f}, {0.38f, -0.38f}, 0.09f, W);
}

// Three of the colour marks: "Shapes on colours".
void shapes(ShapeBuilder& b, Color col) {
    b.disc({-0.2f, 0.18f}, 0.17f, col, 24);
    b.triangle({0.2f, 0.36f}, {0.02f, 0.02f}, {0.38f, 0.02f}, col);
    b.rect({0, -0.24f}, 0.3f, 0.3f, col);
}

void shapesOn(ShapeBuilder& b) { shapes(b, W); }

void shapesOff(ShapeBuilder& b) {
    shapes(b, kOff);
    b.line({-0.38f, 0.38f}, {0.38f, -0.38f}, 0.09f, W);
}

// A ball with its speed lines (full motion), or resting on a still line (reduced motion).
void motionFull(ShapeBuilder& b) {
    b.disc({0.2f, 0}, 0.2f, W, 28);
    b.line({-0.4f, 0.16f}, {-0.08f, 0.16f}, 0.07f, W);
    b.line({-0.32f, 0}, {-0.06f, 0}, 0.07f, W);
    b.line({-0.4f, -0.16f}, {-0.08f, -0.16f}, 0.07f, W);
}

void motionCalm(ShapeBuilder& b) {
    b.disc({0, 0.08f}, 0.2f, W, 28);
    b.line({-0.36f, -0.24f}, {0.36f, -0.24f}, 0.07f, W);
}

// Two balls, the one behind faint (the ghost ball and the pace mark on), or struck through (off).
void ghostOn(ShapeBuilder& b) {
    b.disc({-0.15f, 0.04f}, 0.2f, {1, 1, 1, 0.45f}, 28);
    b.disc({0.15f, -0.04f}, 0.2f, W, 28);
}

void ghostOff(ShapeBuilder& b) {
    // Takes kOff apart because the ball behind needs the same grey at alpha 0.45.
    b.disc({-0.15f, 0.04f}, 0.2f, {kOff.r, kOff.g, kOff.b, 0.45f}, 28);
    b.disc({0.15f, -0.04f}, 0.2f, kOff, 28);
    b.line({-0.38f, 0.38f}, {0.38f, -0.38f}, 0.09f, W);
}

// A phone, upright, with the screen cut out of it.
void handset(ShapeBuilder& b) {
    // A closed stroke, not a filled shape, so the screen stays open. Its outer edge is at x 0.165,
    // clear of the buzz lines that start at 0.26.
    b.polyline({{-0.13f, -0.27f}, {0.13f, -0.27f}, {0.13f, 0.27f}, {-0.13f, 0.27f}}, 0.07f, W, true);
    b.disc({0, -0.18f}, 0.035f, W, 12);
}

void vibrationOn(ShapeBuilder& b) {
    handset(b);
    // Its buzz, on both sides.
    b.polyline({{-0.26f, 0.14f}, {-0.32f, 0.07f}, {-0.26f, 0}, {-0.32f, -0.07f}, {-0.26f, -0.14f}}, 0.05f, W);
    b.polyline({{0.26f, 0.14f}, {0.32f, 0.07f}, {0.26f, 0}, {0.32f, -0.07f}, {0.26f, -0.14f}}, 0.05f, W);
}

void vibrationOff(ShapeBuilder& b) {
    handset(b);
    // The handset stays white here, so the slash shows only in the open screen and beyond the
    // outline.
    b.line({-0.3f, -0.3f}, {0.3f, 0.3f}, 0.07f, W);
}

// The cone starts 0.03 inside the box's right edge at -0.21 and has the box's height there, 0.26,
// so no seam shows between them.
void speaker(ShapeBuilder& b, Color col) {
    b.roundedRect({-0.3f, 0}, 0.18f, 0.26f, 0.03f, col);
    b.quad({-0.24f, -0.13f}, {0.02f, -0.32f}, {0.02f, 0.32f}, {-0.24f, 0.13f}, col);
}

void effectsOn(ShapeBuilder& b) {
    speaker(b, W);
    // Both waves are centred on the cone's mouth at x 0.02. With a stroke of 0.07 the bands cover
    // radii 0.135 to 0.205 and 0.275 to 0.345, leaving a space as wide as a stroke.
    b.arcStroke({0.02f, 0}, 0.17f, 0.07f, -45, 90, W, true, 12);
    b.arcStroke({0.02f, 0}, 0.31f, 0.07f, -50, 100, W, true, 16);
}

void effectsOff(ShapeBuilder& b) {
    speaker(b, W);
    // The cross is centred at x 0.29, beside the cone and not over it, so the speaker can stay
    // white.
    b.line({0.17f, 0.13f}, {0.41f, -0.13f}, 0.08f, W);
    b.line({0.17f, -0.13f}, {0.41f, 0.13f}, 0.08f, W);
}

void gift(ShapeBuilder& b) {
    // Bow loops first, the lid over their feet.
    b.ellipse({-0.14f, 0.33f}, 0.16f, 0.09f, 25, W, 22);
    b.ellipse({0.14f, 0.33f}, 0.16f, 0.09f, -25, W, 22);
    b.ellipse({-0.14f, 0.33f}, 0.08f, 0.035f, 25, kDetail, 14);
    b.ellipse({0.14f, 0.33f}, 0.08f, 0.035f, -25, kDetail, 14);
    // Box and lid meet at y 0.06. The ribbon strips below repeat their centres and heights, so a
    // change to either must be made in its strip as well.
    b.roundedRect({0, -0.17f}, 0.66f, 0.46f, 0.06f, W);
    b.roundedRect({0, 0.15f}, 0.8f, 0.18f, 0.05f, W);
    b.rect({0, -0.17f}, 0.12f, 0.46f, kDetail);
    b.rect({0, 0.15f}, 0.12f, 0.18f, kDetail);
    b.disc({0, 0.27f}, 0.065f, W, 14);
}

void lock(ShapeBuilder& b) {
    b.arcStroke({0, 0.14f}, 0.18f, 0.09f, 0, 180, W, false, 20);
    // The legs carry the shackle's stroke, of the same width, down from y 0.14 to 0.02. The body's
    // top is at 0.07, so it overlaps their ends.
    b.rect({-0.18f, 0.08f}, 0.09f, 0.12f, W);
    b.rect({0.18f, 0.08f}, 0.09f, 0.12f, W);
    b.roundedRect({0, -0.17f}, 0.62f, 0.48f, 0.09f, W);
    b.disc({0, -0.12f}, 0.07f, kDetail, 16);
    b.quad({-0.035f, -0.13f}, {0.035f, -0.13f}, {0.05f, -0.3f}, {-0.05f, -0.3f}, kDetail);
}

// Unlike the white icons, this one carries its own colours, so a renderer colour other than white
// would shift them.
void coin(ShapeBuilder& b) {
    const Color gold = rgb(255, 201, 60), rim = rgb(240, 160, 30), mark = rgb(214, 128, 18);
    b.disc({0, 0}, 0.47f, rim, 44);
    // Raised by 0.015, which leaves 0.025 of rim showing at the top and 0.055 at the bottom, like
    // a thicker lower edge.
    b.disc({0, 0.015f}, 0.43f, gold, 44);
    b.annulus({0, 0.015f}, 0.31f, 0.35f, 0, 360, withAlpha(rim, 0.9f), 40);
    b.polyline({{-0.14f, -0.05f}, {0, 0.11f}, {0.14f, -0.05f}}, 0.09f, mark);
    b.arcStroke({0, 0.015f}, 0.39f, 0.035f, 110, 50, rgb(255, 236, 160), true, 10);
}

void day(ShapeBuilder& b) {
    b.disc({0, 0}, 0.2f, W, 36);
    for (int i = 0; i < 8; ++i) {
        float a = 45.0f * i;
        b.line(polar({0, 0}, 0.31f, a), polar({0, 0}, 0.42f, a), 0.08f, W);
    }
}

// The circles must cross and their centres must differ, as dist is a divisor.
void crescent(ShapeBuilder& b, Vec2 ca, float ra, Vec2 cb, float rb, Color col) {
    // The part of circle A outside circle B, as a strip between the two arcs.
    Vec2 d = cb - ca;
    float dist = d.length();
    // Distance from A's centre, towards B's, to the line through the two crossing points; h is
    // half the length between those points. For night(), dist is about 0.256, a about 0.234 and h
    // about 0.299.
    float a = (ra * ra - rb * rb + dist * dist) / (2 * dist);
    // The max keeps the square root from a negative value when the circles do not reach each
    // other.
    float h = std::sqrt(std::max(0.0f, ra * ra - a * a));
    Vec2 u{d.x / dist, d.y / dist};
    Vec2 mid = ca + u * a;
    Vec2 p1 = mid + Vec2{-u.y, u.x} * h, p2 = mid - Vec2{-u.y, u.x} * h;
    auto ang = [](Vec2 c, Vec2 p) { return eng::math::atan2(p.y - c.y, p.x - c.x) * eng::kRad2Deg; };
    float a1 = ang(ca, p1), a2 = ang(ca, p2);
    float b1 = ang(cb, p1), b2 = ang(cb, p2);
    // Outer arc: from p1 the long way round A to p2 (counter-clockwise).
    float sweepA = a2 - a1;
    while (sweepA <= 0) sweepA += 360;
    // Inner arc: from p1 along B inside A to p2 (the same sense).
    float sweepB = b2 - b1;
    while (sweepB <= 0) sweepB += 360;
    // For night(), sweepA comes to about 256 degrees and sweepB to about 172, so sweepB is used as
    // it is.
    if (sweepB > 180) sweepB -= 360;
    const int n = 28;
    // Both arcs are cut into n equal steps, and each pair of steps is joined by two triangles. The
    // arcs share their end points, so the strip narrows to a point at both ends.
    for (int i = 0; i < n; ++i) {
        Vec2 o0 = polar(ca, ra, a1 + sweepA * i / n), o1 = polar(ca, ra, a1 + sweepA * (i + 1) / n);
        Vec2 i0 = polar(cb, rb, b1 + sweepB * i / n), i1 = polar(cb, rb, b1 + sweepB * (i + 1) / n);
        b.triangle(o0, o1, i1, col);
        b.triangle(o0, i1, i0, col);
    }
}

void night(ShapeBuilder& b) {
    crescent(b, {-0.04f, -0.03f}, 0.38f, {0.16f, 0.13f}, 0.3f, W);
    // The star's centre is about 0.22 from the centre of the cutting circle, within its radius of
    // 0.3, so it sits in the hollow of the moon.
    b.star({0.3f, 0.3f}, 0.11f, 0.04f, 4, W);
}

void chevron(ShapeBuilder& b, float x) { b.polyline({{x - 0.11f, 0.26f}, {x + 0.13f, 0}, {x - 0.11f, -0.26f}}, 0.12f, W); }

void normalSpeed(ShapeBuilder& b) { chevron(b, 0.0f); }

void fastSpeed(ShapeBuilder& b) {
    chevron(b, -0.15f);
    chevron(b, 0.15f);
}

void closeIcon(ShapeBuilder& b) {
    b.line({-0.28f, 0.28f}, {0.28f, -0.28f}, 0.12f, W);
    b.line({-0.28f, -0.28f}, {0.28f, 0.28f}, 0.12f, W);
}

// The closed stroke over the same points grows the filled triangle by half the stroke's width,
// 0.04 * s. Offsets and stroke both scale with s, so the small copy in video() keeps its
// proportions.
void playTriangle(ShapeBuilder& b, Vec2 c, float s, Color col) {
    std::vector<Vec2> pts = {c + Vec2{-0.2f, 0.3f} * s, c + Vec2{-0.2f, -0.3f} * s, c + Vec2{0.3f, 0} * s};
    b.polygon(pts, col);
    b.polyline(pts, 0.08f * s, col, true);
}

// The points average x -0.033 around c, so the shift of 0.04 brings the triangle's centre of area
// close to the origin.
void play(ShapeBuilder& b) { playTriangle(b, {0.04f, 0}, 1, W); }

void pause(ShapeBuilder& b) {
    b.roundedRect({-0.14f, 0}, 0.16f, 0.6f, 0.06f, W);
    b.roundedRect({0.14f, 0}, 0.16f, 0.6f, 0.06f, W);
}

void video(ShapeBuilder& b) {
    b.roundedRect({-0.09f, 0}, 0.58f, 0.44f, 0.09f, W);
    b.polygon({{0.22f, -0.04f}, {0.44f, -0.19f}, {0.44f, 0.19f}, {0.22f, 0.04f}}, W);
    b.polyline({{0.44f, -0.19f}, {0.44f, 0.19f}}, 0.05f, W);
    playTriangle(b, {-0.1f, 0}, 0.42f, kDetail);
}

void rate(ShapeBuilder& b) {
    // Lowered because a five-pointed star reaches further up than down: here from 0.47 to about
    // -0.43.
    b.star({0, -0.03f}, 0.5f, 0.22f, 5, W);
    b.star({0, -0.03f}, 0.2f, 0.09f, 5, kDetail);
}

void like(ShapeBuilder& b) {
    b.roundedRect({-0.32f, -0.14f}, 0.15f, 0.44f, 0.04f, W);
    b.line({-0.06f, 0.04f}, {0.03f, 0.34f}, 0.15f, W);
    b.roundedRect({0.08f, -0.14f}, 0.5f, 0.46f, 0.11f, W);
    b.rect({-0.1f, 0.0f}, 0.16f, 0.22f, W);
    for (int i = 0; i < 3; ++i) {
        float y = -0.01f - 0.11f * i;
        b.line({0.1f, y}, {0.3f, y}, 0.025f, kDetail);
    }
}

void back(ShapeBuilder& b) {
    // The shaft stops 0.04 short of the head's tip at -0.26, so its end does not stick out past
    // the point.
    b.line({0.3f, 0}, {-0.22f, 0}, 0.12f, W);
    b.polyline({{0.02f, 0.27f}, {-0.26f, 0}, {0.02f, -0.27f}}, 0.12f, W);
}

void check(ShapeBuilder& b) { b.polyline({{-0.3f, 0.0f}, {-0.09f, -0.22f}, {0.32f, 0.24f}}, 0.13f, W); }

void retry(ShapeBuilder& b) {
    b.arcStroke({0, 0}, 0.29f, 0.1f, 75, 285, W, true, 36);
    // The stroke covers 75 to 360 degrees and leaves the upper right open. The head is placed from
    // the stroke's starting point, about (0.075, 0.28), so radius and angle must match the arc's.
    Vec2 end = polar({0, 0}, 0.29f, 75);
    b.triangle(end + Vec2{-0.18f, 0.0f}, end + Vec2{0.06f, 0.16f}, end + Vec2{0.06f, -0.16f}, W);
}

void home(ShapeBuilder& b) {
    b.polyline({{-0.38f, 0.02f}, {0, 0.38f}, {0.38f, 0.02f}}, 0.1f, W);
    // Fills the space under the roof's stroke. The walls' top at y 0.03 overlaps its lower edge at
    // 0.02.
    b.polygon({{-0.28f, 0.02f}, {0, 0.3f}, {0.28f, 0.02f}}, W);
    b.roundedRect({0, -0.18f}, 0.56f, 0.42f, 0.05f, W);
    b.roundedRect({0, -0.25f}, 0.15f, 0.26f, 0.04f, kDetail);
}

void follow(ShapeBuilder& b) {
    b.disc({-0.08f, 0.16f}, 0.16f, W, 28);
    b.pie({-0.08f, -0.36f}, 0.3f, 0, 180, W, 24);
    b.line({0.3f, 0.28f}, {0.3f, 0.02f}, 0.08f, W);
    b.line({0.17f, 0.15f}, {0.43f, 0.15f}, 0.08f, W);
}

void bell(ShapeBuilder& b) {
    b.disc({0, 0.36f}, 0.06f, W, 14);
    // The dome's flat side and the top of the flaring part share y 0.06 and the width 0.52; the
    // bar across the bottom hides the flare's lower edge.
    b.pie({0, 0.06f}, 0.26f, 0, 180, W, 20);
    b.quad({-0.26f, 0.06f}, {-0.33f, -0.2f}, {0.33f, -0.2f}, {0.26f, 0.06f}, W);
    b.roundedRect({0, -0.22f}, 0.78f, 0.09f, 0.04f, W);
    b.disc({0, -0.33f}, 0.08f, W, 16);
}

void clock(ShapeBuilder& b) {
    b.annulus({0, 0}, 0.34f, 0.45f, 0, 360, W, 44);
    b.line({0, 0}, {0, 0.23f}, 0.08f, W);
    b.line({0, 0}, {0.17f, -0.1f}, 0.08f, W);
    b.disc({0, 0}, 0.05f, kDetail, 12);
}

// A fan of 56 triangles around c. That works because c lies below the notch at y 0.2, from where
// the whole outline can be reached in straight lines.
void heart(ShapeBuilder& b) {
    const int n = 56;
    const Vec2 c{0, 0.02f};
    for (int i = 0; i < n; ++i) {
        auto at = [&](int k) {
            float t = 2 * eng::kPi * k / n;
            // The curve reaches 16 units to each side, and 0.028 scales that to 0.448, inside the
            // box. Its lowest point, -17, lands at -0.416 after the lift of 0.06.
            float x = 16 * eng::math::pow(eng::math::sin(t), 3.0f);
            float y = 13 * eng::math::cos(t) - 5 * eng::math::cos(2 * t) - 2 * eng::math::cos(3 * t) - eng::math::cos(4 * t);
            return Vec2{x * 0.028f, y * 0.028f + 0.06f};
        };
        // The last triangle uses at(56), a full turn, which comes back to the starting point and
        // closes the outline.
        b.triangle(c, at(i), at(i + 1), W);
    }
}

void plus(ShapeBuilder& b) {
    b.line({0, 0.3f}, {0, -0.3f}, 0.13f, W);
    b.line({-0.3f, 0}, {0.3f, 0}, 0.13f, W);
}

// The pointer takes only the builder, so drawings with a colour or position parameter, such as
// note or chevron, need a small wrapper to be listed.
struct IconDef {
    const char* name;
    void (*draw)(ShapeBuilder&);
};

const IconDef kIcons[] = {
    {"Shop", shop},
    {"Modes", modes},
    {"Leaderboards", leaderboards},
    {"Achievements", achievements},
    {"Share", share},
    {"Settings", settings},
    {"MusicOn", musicOn},
    {"MusicOff", musicOff},
    {"EffectsOn", effectsOn},
    {"EffectsOff", effectsOff},
    {"Gift", gift},
    {"Lock", lock},
    {"Coin", coin},
    {"Day", day},
    {"Night", night},
    {"NormalSpeed", normalSpeed},
    {"FastSpeed", fastSpeed},
    {"Close", closeIcon},
    {"Play", play},
    {"Pause", pause},
    {"Video", video},
    {"Rate", rate},
    {"Like", like},
    {"Back", back},
    {"Check", check},
    {"Retry", retry},
    {"Home", home},
    {"Follow", follow},
    {"Bell", bell},
    {"Clock", clock},
    {"Heart", heart},
    {"Plus", plus},
    {"ShapesOn", shapesOn},
    {"ShapesOff", shapesOff},
    {"MotionFull", motionFull},
    {"MotionCalm", motionCalm},
    {"VibrationOn", vibrationOn},
    {"VibrationOff", vibrationOff},
    {"GhostOn", ghostOn},
    {"GhostOff", ghostOff},
};

}  // namespace

// A name that is not in the table draws nothing and gives an empty 1x1 shape under that name. The
// search does not stop at a match, so a name entered twice would get both drawings on top of each
// other.
eng::VectorShape makeIcon(std::string_view name) {
    ShapeBuilder b;
    for (const auto& icon : kIcons)
        if (name == icon.name) icon.draw(b);
    return b.build(std::string(name), {1, 1});
}

void addIconArt(eng::SpriteLibrary& lib) {
    for (const auto& name : paths::iconNames()) lib.add(paths::icon(name), makeIcon(name));
}

}  // namespace art
