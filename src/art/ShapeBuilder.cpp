/*
 * Breaks every drawing primitive down into triangles and gathers them, with separate collider
 * parts, until build() hands both over as one shape. The drawing calls all end in the
 * per-corner-colour triangle(), the one place where the transform is applied, empty triangles are
 * dropped and the winding is settled; the other primitives therefore work in untransformed units
 * and need not care about direction. solidPart() goes its own way with the same transform. A
 * transform must be set before the primitives it should move, and triangles keep the order of the
 * calls.
 */
#include "src/art/ShapeBuilder.h"
#include "engine/core/DetMath.h"

#include <algorithm>
#include <cmath>

namespace art {

using eng::Color;
using eng::Vec2;

namespace {

// Below this share of its edge lengths a triangle has no visible area; dropping it keeps the
// renderer and the colliders away from slivers.
constexpr float kMinRelativeArea = 1e-6f;

// Callers divide by the segment count, so it must not reach zero.
int clampSegments(int s) { return std::max(1, s); }

}  // namespace

// Transforms first and tests afterwards, because a mirrored or flattening transform changes the
// sign or size of the area.
ShapeBuilder& ShapeBuilder::triangle(Vec2 a, Color ca, Vec2 b, Color cb, Vec2 c, Color cc) {
    a = xf_.apply(a);
    b = xf_.apply(b);
    c = xf_.apply(c);
    // Twice the signed area, positive when a, b, c run counter-clockwise.
    float area2 = eng::cross(b - a, c - a);
    Vec2 ab = b - a, ac = c - a, bc = c - b;
    // The sum of the squared edge lengths grows with scale just as the area does, so the same
    // threshold serves unit-box icons and panels hundreds of units wide.
    float scale = eng::dot(ab, ab) + eng::dot(ac, ac) + eng::dot(bc, bc);
    // Written as a negated comparison so that a NaN coordinate, for which every comparison is
    // false, is dropped too.
    if (!(std::fabs(area2) > kMinRelativeArea * scale)) return *this;
    if (area2 < 0) {
        // The colours are swapped along with the corners, or a gradient would end up on the wrong
        // vertices.
        std::swap(b, c);
        std::swap(cb, cc);
    }
    tris_.push_back({a, ca});
    tris_.push_back({b, cb});
    tris_.push_back({c, cc});
    return *this;
}

ShapeBuilder& ShapeBuilder::triangle(Vec2 a, Vec2 b, Vec2 c, Color col) { return triangle(a, col, b, col, c, col); }

// Split along the diagonal from a to c. Corners given out of order would make the two halves
// overlap instead of forming the quad.
ShapeBuilder& ShapeBuilder::quad(Vec2 a, Color ca, Vec2 b, Color cb, Vec2 c, Color cc, Vec2 d, Color cd) {
    triangle(a, ca, b, cb, c, cc);
    return triangle(a, ca, c, cc, d, cd);
}

ShapeBuilder& ShapeBuilder::quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color col) { return quad(a, col, b, col, c, col, d, col); }

// Fewer than three points draw nothing; the condition adds to i instead of subtracting from
// size(), which would wrap round for an empty list.
ShapeBuilder& ShapeBuilder::polygon(const std::vector<Vec2>& pts, Color col) {
    for (size_t i = 1; i + 1 < pts.size(); ++i) triangle(pts[0], pts[i], pts[i + 1], col);
    return *this;
}

ShapeBuilder& ShapeBuilder::rect(Vec2 c, float w, float h, Color col) {
    float hw = w * 0.5f, hh = h * 0.5f;
    return quad({c.x - hw, c.y - hh}, {c.x + hw, c.y - hh}, {c.x + hw, c.y + hh}, {c.x - hw, c.y + hh}, col);
}

ShapeBuilder& ShapeBuilder::gradientRect(Vec2 c, float w, float h, Color top, Color bottom) {
    float hw = w * 0.5f, hh = h * 0.5f;
    return quad({c.x - hw, c.y - hh}, bottom, {c.x + hw, c.y - hh}, bottom, {c.x + hw, c.y + hh}, top, {c.x - hw, c.y + hh}, top);
}

ShapeBuilder& ShapeBuilder::roundedRect(Vec2 c, float w, float h, float radius, Color col, int cornerSegments) {
    float hw = std::fabs(w) * 0.5f, hh = std::fabs(h) * 0.5f;
    // A radius beyond half the shorter side is cut to it, which turns the ends into half circles;
    // a negative one gives square corners.
    float r = std::clamp(radius, 0.0f, std::min(hw, hh));
    int seg = clampSegments(cornerSegments);
    // Outline counter-clockwise from the bottom-right corner; a fan from the centre is convex.
    std::vector<Vec2> outline;
    // Centres of the corner arcs, relative to c. For 540 by 120 with radius 36 the first is (234,
    // -24).
    const Vec2 corners[4] = {{hw - r, -hh + r}, {hw - r, hh - r}, {-hw + r, hh - r}, {-hw + r, -hh + r}};
    const float startDeg[4] = {-90, 0, 90, 180};
    for (int k = 0; k < 4; ++k) {
        // Without a radius all points of a corner would coincide, so one is enough.
        if (r <= 0) {
            outline.push_back({c.x + corners[k].x, c.y + corners[k].y});
            continue;
        }
        for (int i = 0; i <= seg; ++i) outline.push_back(polar(c + corners[k], r, startDeg[k] + 90.0f * i / seg));
    }
    for (size_t i = 0; i < outline.size(); ++i) triangle(c, outline[i], outline[(i + 1) % outline.size()], col);
    return *this;
}

ShapeBuilder& ShapeBuilder::disc(Vec2 c, float r, Color col, int segments) { return radialDisc(c, r, col, col, segments); }

// At least three segments, as fewer enclose no area. The triangles share the centre, so the colour
// blends from inner there to outer at the rim.
ShapeBuilder& ShapeBuilder::radialDisc(Vec2 c, float r, Color inner, Color outer, int segments) {
    int n = std::max(3, segments);
    for (int i = 0; i < n; ++i) {
        float a0 = 360.0f * i / n, a1 = 360.0f * (i + 1) / n;
        triangle(c, inner, polar(c, r, a0), outer, polar(c, r, a1), outer);
    }
    return *this;
}

ShapeBuilder& ShapeBuilder::ellipse(Vec2 c, float rx, float ry, float rotationDeg, Color col, int segments) {
    int n = std::max(3, segments);
    auto at = [&](int i) {
        float a = 2 * eng::kPi * i / n;
        return c + eng::rotate({rx * eng::math::cos(a), ry * eng::math::sin(a)}, rotationDeg);
    };
    for (int i = 0; i < n; ++i) triangle(c, at(i), at(i + 1), col);
    return *this;
}

// A negative sweep walks clockwise; triangle() turns each slice round again.
ShapeBuilder& ShapeBuilder::pie(Vec2 c, float r, float startDeg, float sweepDeg, Color col, int segments) {
    int n = clampSegments(segments);
    for (int i = 0; i < n; ++i)
        triangle(c, polar(c, r, startDeg + sweepDeg * i / n), polar(c, r, startDeg + sweepDeg * (i + 1) / n), col);
    return *this;
}

ShapeBuilder& ShapeBuilder::annulus(Vec2 c, float innerR, float outerR, float startDeg, float sweepDeg, Color col, int segments) {
    int n = clampSegments(segments);
    // A hole of no size would put two corners of each quad on the centre. This is also reached
    // from arcStroke when half the width is at least the radius.
    if (innerR <= 0) return pie(c, outerR, startDeg, sweepDeg, col, n);
    for (int i = 0; i < n; ++i) {
        float a0 = startDeg + sweepDeg * i / n, a1 = startDeg + sweepDeg * (i + 1) / n;
        quad(polar(c, innerR, a0), polar(c, outerR, a0), polar(c, outerR, a1), polar(c, innerR, a1), col);
    }
    return *this;
}

ShapeBuilder& ShapeBuilder::line(Vec2 a, Vec2 b, float width, Color col, bool roundCaps) {
    Vec2 d = b - a;
    float len = d.length();
    float hw = width * 0.5f;
    // Two equal points have no direction, and dividing by len below would fail; with caps they
    // leave a dot.
    if (len <= 0) return roundCaps ? disc(a, hw, col, 16) : *this;
    // The left-hand normal, scaled to half the width.
    Vec2 n{-d.y / len * hw, d.x / len * hw};
    quad(a - n, b - n, b + n, a + n, col);
    if (roundCaps) {
        float deg = eng::math::atan2(d.y, d.x) * eng::kRad2Deg;
        // Each half disc faces away from the segment: for a line along +x, b's runs from -90 to 90
        // and a's from 90 to 270.
        pie(b, hw, deg - 90, 180, col, 8);
        pie(a, hw, deg + 90, 180, col, 8);
    }
    return *this;
}

ShapeBuilder& ShapeBuilder::polyline(const std::vector<Vec2>& pts, float width, Color col, bool closed) {
    size_t n = pts.size();
    if (n == 0) return *this;
    // Closing adds the segment from the last point back to the first. A single open point has no
    // segments and leaves just its disc.
    size_t segs = closed ? n : n - 1;
    for (size_t i = 0; i < segs; ++i) line(pts[i], pts[(i + 1) % n], width, col, false);
    // Round joins and caps: a disc at every corner.
    for (size_t i = 0; i < n; ++i) disc(pts[i], width * 0.5f, col, 16);
    return *this;
}

ShapeBuilder& ShapeBuilder::arcStroke(Vec2 c, float r, float width, float startDeg, float sweepDeg, Color col, bool roundCaps,
                                      int segments) {
    float hw = width * 0.5f;
    annulus(c, r - hw, r + hw, startDeg, sweepDeg, col, segments);
    if (roundCaps) {
        float end = startDeg + sweepDeg;
        // The caps must point out of the arc, so they depend on the direction of travel. From 90
        // over -180 the arc ends at -90 heading left, and the end cap covers 90 to 270.
        float dir = sweepDeg >= 0 ? 1.0f : -1.0f;
        pie(polar(c, r, end), hw, end + (dir > 0 ? 0 : 180), 180, col, 8);
        pie(polar(c, r, startDeg), hw, startDeg + (dir > 0 ? 180 : 0), 180, col, 8);
    }
    return *this;
}

ShapeBuilder& ShapeBuilder::gear(Vec2 c, float bodyR, float toothR, float holeR, int teeth, Color col, float phaseDeg) {
    // Fewer than three teeth are raised to three, which also keeps the pitch finite.
    int t = std::max(3, teeth);
    float pitch = 360.0f / t;
    annulus(c, holeR, bodyR, 0, 360, col, std::max(24, t * 4));
    for (int i = 0; i < t; ++i) {
        float mid = phaseDeg + pitch * i;
        // Wide at the root, narrower at the tip, so the teeth read as a cog.
        float root = pitch * 0.28f, tip = pitch * 0.18f;
        // The root is sunk a quarter of the tooth height into the body, so its straight edge
        // leaves no gap against the curved rim: 0.34 and 0.48 give 0.305.
        float base = bodyR - (toothR - bodyR) * 0.25f;
        quad(polar(c, base, mid - root), polar(c, toothR, mid - tip), polar(c, toothR, mid + tip), polar(c, base, mid + root), col);
    }
    return *this;
}

ShapeBuilder& ShapeBuilder::star(Vec2 c, float outerR, float innerR, int points, Color col, float rotationDeg) {
    int p = std::max(3, points);
    // Half the angle between points, since tips and notches alternate: even steps start at a tip,
    // odd ones at a notch. Five points give 36 degrees.
    float step = 180.0f / p;
    for (int i = 0; i < 2 * p; ++i) {
        float a0 = 90 + rotationDeg + step * i, a1 = a0 + step;
        float r0 = (i % 2 == 0) ? outerR : innerR, r1 = (i % 2 == 0) ? innerR : outerR;
        triangle(c, polar(c, r0, a0), polar(c, r1, a1), col);
    }
    return *this;
}

// Expects the corners in order around a convex outline. It adds nothing visible, so a picture that
// needs a collider must call it besides its drawing primitives.
ShapeBuilder& ShapeBuilder::solidPart(std::vector<Vec2> convex) {
    for (auto& p : convex) p = xf_.apply(p);
    // Keep the part counter-clockwise, as the pictures are.
    float area2 = 0;
    // Sums to twice the signed area, which is negative for a clockwise outline, as a mirroring
    // transform can leave it.
    for (size_t i = 0; i < convex.size(); ++i) area2 += eng::cross(convex[i], convex[(i + 1) % convex.size()]);
    if (area2 < 0) std::reverse(convex.begin(), convex.end());
    parts_.push_back(std::move(convex));
    return *this;
}

// Empties the builder, so it can start another picture; the transform stays in force until it is
// set or reset.
eng::VectorShape ShapeBuilder::build(std::string name, Vec2 size) {
    eng::VectorShape s;
    s.name = std::move(name);
    s.triangles = std::move(tris_);
    s.triangles.shrink_to_fit();  // kept for the whole session: no room left over from building
    s.convexParts = std::move(parts_);
    s.size = size;
    tris_.clear();
    parts_.clear();
    return s;
}

}  // namespace art
