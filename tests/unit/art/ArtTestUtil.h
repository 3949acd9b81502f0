/*
 * Geometry helpers that the art tests share: areas, convexity and point tests on a shape's
 * triangles and convex parts, and angles in degrees. Areas are signed, so a clockwise triangle or
 * part subtracts and shows up when two sums are compared.
 */
#pragma once
#include <cmath>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/VectorShape.h"

namespace arttest {

inline float polygonArea(const std::vector<eng::Vec2>& p) {
    // Half the sum of the cross products of neighbouring corners; the modulo closes the loop from
    // the last corner to the first.
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) a += eng::cross(p[i], p[(i + 1) % p.size()]);
    return a * 0.5f;
}

// Convex and counter-clockwise: every turn is a left turn (collinear corners allowed).
inline bool isConvexCcw(const std::vector<eng::Vec2>& p) {
    if (p.size() < 3 || polygonArea(p) <= 0) return false;
    for (size_t i = 0; i < p.size(); ++i) {
        eng::Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
        if (eng::cross(b - a, c - b) < -1e-6f) return false;
    }
    return true;
}

// Expects counter-clockwise corners. A point on an edge counts as inside, so an edge shared by two
// parts is counted twice by partsContaining.
inline bool insideConvex(const std::vector<eng::Vec2>& p, eng::Vec2 q) {
    for (size_t i = 0; i < p.size(); ++i) {
        eng::Vec2 a = p[i], b = p[(i + 1) % p.size()];
        if (eng::cross(b - a, q - a) < 0) return false;
    }
    return true;
}

inline int partsContaining(const eng::VectorShape& s, eng::Vec2 q) {
    int n = 0;
    for (const auto& part : s.convexParts) n += insideConvex(part, q) ? 1 : 0;
    return n;
}

inline float trianglesArea(const eng::VectorShape& s) {
    float a = 0;
    for (size_t i = 0; i + 2 < s.triangles.size(); i += 3)
        a += 0.5f * eng::cross(s.triangles[i + 1].pos - s.triangles[i].pos, s.triangles[i + 2].pos - s.triangles[i].pos);
    return a;
}

inline eng::Vec2 polarPoint(float r, float deg) { return {r * std::cos(deg * eng::kDeg2Rad), r * std::sin(deg * eng::kDeg2Rad)}; }

// Angle of the area centroid of a shape's triangles, degrees in [0, 360).
inline float centroidAngle(const eng::VectorShape& s) {
    eng::Vec2 sum{0, 0};
    for (const auto& v : s.triangles) sum = sum + v.pos;
    float a = std::atan2(sum.y, sum.x) * eng::kRad2Deg;
    return a < 0 ? a + 360 : a;
}

// The shorter way round: 359 and 1 give 358, which becomes 2.
inline float angleDiff(float a, float b) {
    float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180 ? 360 - d : d;
}

}  // namespace arttest
