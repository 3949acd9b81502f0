/*
 * Turns a slot count and a piece index into angles, and angles into coloured triangles with
 * matching convex parts. makeRingPiece takes start, sweep and segment count from the three
 * ringPiece functions and hands them to makeAnnularSector, which knows nothing of slots. No state
 * is kept, so the calls can come in any order.
 */
#include "src/art/RingGeometry.h"
#include "engine/core/DetMath.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace art {

using eng::Vec2;

// Six slots give 60 - 1.6 = 58.4 degrees; a count below 1 is taken as 1, which also avoids
// dividing by zero.
float ringPieceSweepDeg(int slots) {
    int n = std::max(1, slots);
    return 360.0f / n - kRingPieceGapDeg;
}

// Half the gap goes in front, which centres the piece in its share: of six slots, piece 1 starts
// at 90.8 and piece 2 at 150.8.
float ringPieceStartDeg(int slots, int index) {
    int n = std::max(1, slots);
    return kRingFirstPieceDeg + 360.0f / n * (index - 1) + kRingPieceGapDeg * 0.5f;
}

// Rounds the share up, so five slots get (48 + 4) / 5 = 10 segments each.
int ringPieceSegments(int slots) {
    int n = std::max(1, slots);
    return std::max(2, (kRingCircleSegments + n - 1) / n);
}

// Indices 1 to 6 give 4, 3, 2, 1, 6, 5.
int rainbowSlotNumberForIndex(int index) {
    int n = 5 - index;
    return n > 0 ? n : 11 - index;
}

int rainbowSlotIndexForNumber(int n) {
    for (int index = 1; index <= 6; ++index)
        if (rainbowSlotNumberForIndex(index) == n) return index;
    // A number outside 1 to 6 matches no piece; 0 is never a valid index.
    return 0;
}

eng::VectorShape makeAnnularSector(float innerR, float outerR, float startDeg, float sweepDeg, int segments, eng::Color color) {
    float r0 = std::fabs(innerR), r1 = std::fabs(outerR);
    if (r0 > r1) std::swap(r0, r1);
    if (sweepDeg < 0) {
        startDeg += sweepDeg;
        sweepDeg = -sweepDeg;
    }
    int n = std::max(1, segments);
    eng::VectorShape shape;
    shape.size = {2 * r1, 2 * r1};
    // A shape without area still carries its size, but no triangles or parts.
    if (r1 <= 0 || sweepDeg <= 0) return shape;
    // Beyond a full turn the quads would overlap themselves.
    sweepDeg = std::min(sweepDeg, 360.0f);
    // Keep every quad convex: no segment may reach half a turn.
    n = std::max(n, static_cast<int>(std::ceil(sweepDeg / 179.0f)));

    auto at = [](float r, float deg) {
        return Vec2{r * eng::math::cos(deg * eng::kDeg2Rad), r * eng::math::sin(deg * eng::kDeg2Rad)};
    };
    // An inner radius this small only makes slivers: draw a pie instead.
    const bool pie = r0 <= 1e-3f * r1;
    if (!pie && r1 - r0 <= 1e-6f * r1) return shape;
    shape.triangles.reserve(static_cast<size_t>(n) * (pie ? 3 : 6));
    shape.convexParts.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        float a0 = startDeg + sweepDeg * i / n;
        // The last edge is computed without the division, so rounding cannot move it off the exact
        // end angle.
        float a1 = (i + 1 == n) ? startDeg + sweepDeg : startDeg + sweepDeg * (i + 1) / n;
        Vec2 o0 = at(r1, a0), o1 = at(r1, a1);
        if (pie) {
            Vec2 c{0, 0};
            shape.triangles.push_back({c, color});
            shape.triangles.push_back({o0, color});
            shape.triangles.push_back({o1, color});
            shape.convexParts.push_back({c, o0, o1});
            continue;
        }
        Vec2 i0 = at(r0, a0), i1 = at(r0, a1);
        // Counter-clockwise: out along the start edge, along the outer arc, back in.
        shape.triangles.push_back({i0, color});
        shape.triangles.push_back({o0, color});
        shape.triangles.push_back({o1, color});
        shape.triangles.push_back({i0, color});
        shape.triangles.push_back({o1, color});
        shape.triangles.push_back({i1, color});
        shape.convexParts.push_back({i0, o0, o1, i1});
    }
    return shape;
}

eng::VectorShape makeRingPiece(int slots, int index, eng::Color color) {
    return makeAnnularSector(kRingInnerRadius, kRingOuterRadius, ringPieceStartDeg(slots, index), ringPieceSweepDeg(slots),
                             ringPieceSegments(slots), color);
}

}  // namespace art
