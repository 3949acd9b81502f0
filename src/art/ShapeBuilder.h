#pragma once
#include <string>
#include <vector>

#include "engine/core/DetMath.h"
#include "engine/core/Math.h"
#include "engine/render/VectorShape.h"

namespace art {

// Collects coloured triangles for one picture. Every triangle is stored counter-clockwise
// whatever order the caller gives, and triangles with no area are dropped, so the pictures
// stay valid however the primitives are combined (mirrored transforms included).
class ShapeBuilder {
public:
    // Applies to every primitive added afterwards; identity by default.
    void setTransform(const eng::Affine2& t) { xf_ = t; }
    void resetTransform() { xf_ = eng::Affine2{}; }

    ShapeBuilder& triangle(eng::Vec2 a, eng::Vec2 b, eng::Vec2 c, eng::Color col);
    ShapeBuilder& triangle(eng::Vec2 a, eng::Color ca, eng::Vec2 b, eng::Color cb, eng::Vec2 c, eng::Color cc);
    // A convex quad, corners in order around it.
    ShapeBuilder& quad(eng::Vec2 a, eng::Vec2 b, eng::Vec2 c, eng::Vec2 d, eng::Color col);
    ShapeBuilder& quad(eng::Vec2 a, eng::Color ca, eng::Vec2 b, eng::Color cb, eng::Vec2 c, eng::Color cc, eng::Vec2 d,
                       eng::Color cd);
    // A convex polygon as a fan from its first corner.
    ShapeBuilder& polygon(const std::vector<eng::Vec2>& pts, eng::Color col);
    // Axis-aligned rectangle from its centre.
    ShapeBuilder& rect(eng::Vec2 c, float w, float h, eng::Color col);
    // Vertical gradient: top colour at c.y + h/2, bottom colour at c.y - h/2.
    ShapeBuilder& gradientRect(eng::Vec2 c, float w, float h, eng::Color top, eng::Color bottom);
    ShapeBuilder& roundedRect(eng::Vec2 c, float w, float h, float radius, eng::Color col, int cornerSegments = 8);
    ShapeBuilder& disc(eng::Vec2 c, float r, eng::Color col, int segments = 48);
    // A disc whose colour runs from the centre to the rim (soft glows, shading).
    ShapeBuilder& radialDisc(eng::Vec2 c, float r, eng::Color inner, eng::Color outer, int segments = 48);
    ShapeBuilder& ellipse(eng::Vec2 c, float rx, float ry, float rotationDeg, eng::Color col, int segments = 40);
    // A filled pie slice (angles counter-clockwise from +x, degrees).
    ShapeBuilder& pie(eng::Vec2 c, float r, float startDeg, float sweepDeg, eng::Color col, int segments = 24);
    // Band between two radii over an angle range.
    ShapeBuilder& annulus(eng::Vec2 c, float innerR, float outerR, float startDeg, float sweepDeg, eng::Color col,
                          int segments = 48);
    // A thick segment; round caps add half discs at both ends.
    ShapeBuilder& line(eng::Vec2 a, eng::Vec2 b, float width, eng::Color col, bool roundCaps = true);
    // Thick segments with round joins (and round caps).
    ShapeBuilder& polyline(const std::vector<eng::Vec2>& pts, float width, eng::Color col, bool closed = false);
    // A thick arc along radius r.
    ShapeBuilder& arcStroke(eng::Vec2 c, float r, float width, float startDeg, float sweepDeg, eng::Color col,
                            bool roundCaps = true, int segments = 32);
    // A cog: a ring body with trapezoid teeth; holeR 0 gives a solid body.
    ShapeBuilder& gear(eng::Vec2 c, float bodyR, float toothR, float holeR, int teeth, eng::Color col, float phaseDeg = 0);
    // Five-pointed (or n-pointed) star, first point straight up.
    ShapeBuilder& star(eng::Vec2 c, float outerR, float innerR, int points, eng::Color col, float rotationDeg = 0);

    // A collider part in the same units (transformed like the triangles).
    ShapeBuilder& solidPart(std::vector<eng::Vec2> convex);

    size_t triangleCount() const { return tris_.size() / 3; }
    eng::VectorShape build(std::string name, eng::Vec2 size);

private:
    eng::Affine2 xf_{};
    std::vector<eng::ShapeVertex> tris_;
    std::vector<std::vector<eng::Vec2>> parts_;
};

// Point on a circle, angle in degrees counter-clockwise from +x.
inline eng::Vec2 polar(eng::Vec2 c, float r, float deg) {
    return {c.x + r * eng::math::cos(deg * eng::kDeg2Rad), c.y + r * eng::math::sin(deg * eng::kDeg2Rad)};
}

// A colour with another alpha.
inline constexpr eng::Color withAlpha(eng::Color c, float a) { return {c.r, c.g, c.b, a}; }
// A grey that survives the tint as a darker shade of it.
inline constexpr eng::Color grey(float v, float a = 1) { return {v, v, v, a}; }
// A colour from 0..255 components, for palettes written the way designers write them.
inline constexpr eng::Color rgb(int r, int g, int b, float a = 1) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }

}  // namespace art
