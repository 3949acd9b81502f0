#include "engine/physics/Geometry.h"
#include "engine/core/DetMath.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

float distanceSquaredToSegment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 e = b - a;
    float len2 = dot(e, e);
    float t = len2 > 0 ? std::clamp(dot(p - a, e) / len2, 0.0f, 1.0f) : 0.0f;
    Vec2 d = p - (a + e * t);
    return dot(d, d);
}

void project(std::span<const Vec2> poly, Vec2 axis, float& lo, float& hi) {
    lo = hi = dot(poly[0], axis);
    for (Vec2 v : poly.subspan(1)) {
        float s = dot(v, axis);
        lo = std::min(lo, s);
        hi = std::max(hi, s);
    }
}

// True when an edge normal of `edges` separates the two polygons. The normal's sign and
// length don't matter, so the winding doesn't either.
bool separatedByEdgeOf(std::span<const Vec2> edges, std::span<const Vec2> a, std::span<const Vec2> b) {
    size_t n = edges.size();
    for (size_t i = 0; i < n; ++i) {
        Vec2 e = edges[(i + 1) % n] - edges[i];
        Vec2 axis{-e.y, e.x};
        if (axis.x == 0 && axis.y == 0) continue;
        float aLo, aHi, bLo, bHi;
        project(a, axis, aLo, aHi);
        project(b, axis, bLo, bHi);
        if (aHi < bLo || bHi < aLo) return true;
    }
    return false;
}

}  // namespace

bool overlapCircles(const Circle& a, const Circle& b) {
    Vec2 d = b.centre - a.centre;
    float r = a.radius + b.radius;
    return dot(d, d) <= r * r;
}

bool overlapCirclePolygon(const Circle& c, std::span<const Vec2> polygon) {
    size_t n = polygon.size();
    if (n == 0) return false;
    float r2 = c.radius * c.radius;
    bool left = false, right = false;
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = polygon[i], b = polygon[(i + 1) % n];
        if (distanceSquaredToSegment(c.centre, a, b) <= r2) return true;
        float side = cross(b - a, c.centre - a);
        if (side > 0) left = true;
        if (side < 0) right = true;
    }
    // Not near any edge: overlapping only if the centre is inside, i.e. on one side of every
    // edge. A flat polygon puts every point on neither side, and has no inside.
    return left != right;
}

bool overlapPolygons(std::span<const Vec2> a, std::span<const Vec2> b) {
    if (a.empty() || b.empty()) return false;
    // The box is the x and y axes of the test; it also separates points, which have no edges.
    if (!Aabb::of(a).overlaps(Aabb::of(b))) return false;
    return !separatedByEdgeOf(a, a, b) && !separatedByEdgeOf(b, a, b);
}

float signedArea(std::span<const Vec2> polygon) {
    size_t n = polygon.size();
    float twice = 0;
    for (size_t i = 0; i < n; ++i) twice += cross(polygon[i], polygon[(i + 1) % n]);
    return twice * 0.5f;
}

std::vector<Vec2> convexHull(std::span<const Vec2> points) {
    std::vector<Vec2> sorted(points.begin(), points.end());
    std::sort(sorted.begin(), sorted.end(), [](Vec2 p, Vec2 q) { return p.x < q.x || (p.x == q.x && p.y < q.y); });
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    if (sorted.size() < 3) return sorted;

    // Monotone chain: lower hull left to right, then upper hull back.
    std::vector<Vec2> hull(sorted.size() * 2);
    size_t k = 0;
    for (Vec2 p : sorted) {
        while (k >= 2 && cross(hull[k - 1] - hull[k - 2], p - hull[k - 2]) <= 0) --k;
        hull[k++] = p;
    }
    for (size_t i = sorted.size() - 1, lower = k + 1; i-- > 0;) {
        Vec2 p = sorted[i];
        while (k >= lower && cross(hull[k - 1] - hull[k - 2], p - hull[k - 2]) <= 0) --k;
        hull[k++] = p;
    }
    hull.resize(k - 1);  // the last point repeats the first
    return hull;
}

float radiusScale(const Affine2& m) { return std::max(eng::math::hypot(m.a, m.b), eng::math::hypot(m.c, m.d)); }

Circle transformCircle(const Affine2& m, Vec2 localCentre, float localRadius) {
    return {m.apply(localCentre), localRadius * radiusScale(m)};
}

void transformPolygon(const Affine2& m, std::span<const Vec2> local, std::span<Vec2> world) {
    size_t n = std::min(local.size(), world.size());
    bool mirrored = m.a * m.d - m.b * m.c < 0;
    for (size_t i = 0; i < n; ++i) world[i] = m.apply(local[mirrored ? n - 1 - i : i]);
}

}  // namespace eng
