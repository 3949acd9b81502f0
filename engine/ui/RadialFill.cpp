/*
 * Turns a fill amount into one or two wedges about the centre, then clips a triangle against a
 * wedge by cutting it with two half-planes, one per wedge side. Amounts of 0 and 1 build no wedge.
 */
#include "engine/ui/RadialFill.h"
#include "engine/core/DetMath.h"

namespace eng {

namespace {

Vec2 direction(float degrees) { return {eng::math::cos(degrees * kDeg2Rad), eng::math::sin(degrees * kDeg2Rad)}; }

DrawVertex mix(const DrawVertex& p, const DrawVertex& q, float t) {
    return {p.pos + (q.pos - p.pos) * t, lerp(p.color, q.color, t)};
}

// Keeps the part of a convex polygon where side(v) >= 0 (Sutherland-Hodgman, one edge).
template <class Side>
int keep(const DrawVertex* in, int n, DrawVertex* out, Side side) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const DrawVertex& p = in[i];
        const DrawVertex& q = in[(i + 1) % n];
        float sp = side(p.pos), sq = side(q.pos);
        if (sp >= 0) out[m++] = p;
        // The edge crosses the line, so sp and sq differ in sign and the divisor is not zero: sp 3
        // and sq -1 put the cut at t = 0.75.
        if ((sp >= 0) != (sq >= 0)) out[m++] = mix(p, q, sp / (sp - sq));
    }
    return m;
}

}  // namespace

RadialFill::RadialFill(Vec2 center, float fillAmount, bool clockwise) : center_(center) {
    float f = clamp01(fillAmount);
    if (f >= 1) {
        full_ = true;
        return;
    }
    if (f <= 0) return;
    float sweep = f * 360;
    // Angles counter-clockwise from +x; the top is 90 degrees.
    float start = clockwise ? 90 - sweep : 90;
    // Two half-planes can bound at most half a turn, so a larger sweep is split. Clockwise at
    // 0.75, the sweep of 270 starts at -180 and gives wedges -180 to 0 and 0 to 90.
    float first = sweep > 180 ? 180 : sweep;
    from_[0] = direction(start);
    to_[0] = direction(start + first);
    wedges_ = 1;
    if (sweep > 180) {
        from_[1] = to_[0];
        to_[1] = direction(start + sweep);
        wedges_ = 2;
    }
}

int RadialFill::clipWedge(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, int w, DrawVertex* out) const {
    // A cut adds at most one vertex to a convex polygon, so 3 grows to 5 at most, within kMax.
    DrawVertex tri[kMax] = {a, b, c};
    DrawVertex mid[kMax];
    const Vec2 from = from_[w], to = to_[w], o = center_;
    // Counter-clockwise of `from`, then clockwise of `to`.
    int n = keep(tri, 3, mid, [&](Vec2 p) { return cross(from, p - o); });
    if (n < 3) return 0;
    n = keep(mid, n, out, [&](Vec2 p) { return cross(p - o, to); });
    return n < 3 ? 0 : n;
}

}  // namespace eng
