/*
 * Builds the walls of the escape mode's shapes and describes their openings. Kinds 0 to 3 come
 * from a table of wall arcs on a round band, kinds 4 and 5 from regular polygon frames with some
 * sides left out. The walls, the trigger zones and the gap angles are each worked out afresh from
 * those two tables, so an edit to a table moves walls and openings together. Each public function
 * that takes a kind clamps it first, and nothing is kept between calls.
 */
#include "src/art/EscapeShapeArt.h"

#include <algorithm>
#include <cmath>

#include "engine/core/DetMath.h"
#include "src/art/ArtPaths.h"
#include "src/art/RingGeometry.h"
#include "src/art/ShapeBuilder.h"

namespace art {

using eng::Vec2;

namespace {

// Degrees, counter-clockwise from +x. The end may pass 360: kind 0 runs from 125 to 415.
struct Arc {
    float start, sweep;
};

// Walls as arcs of the band; what is not wall is gap.
std::vector<Arc> arcsOf(int kind) {
    // List the walls counter-clockwise, since a gap is taken from the end of one entry to the
    // start of the next. Kind 0 is open from 55 to 125 degrees, centred on the top.
    switch (kind) {
        case 0:
            return {{125, 290}};  // one wide opening
        case 1:
            return {{27.5f, 125}, {207.5f, 125}};  // two openings face to face
        case 2:
            return {{45, 75}, {165, 75}, {285, 75}};  // three walls, three openings
        case 3:
            return {{0, 180}};  // half a ring
        default:
            return {};
    }
}

// Polygon frames: `sides` sides of a regular polygon; the listed sides are left open.
struct Frame {
    int sides;
    std::vector<int> open;
    float rotationDeg;
};

// Side i starts at rotationDeg + i * 360 / sides. The square's open side 1 spans 135 to 225
// degrees, its left side; the hexagon's open sides span 0 to 60 and 180 to 240, opposite each
// other.
Frame frameOf(int kind) {
    if (kind == 4) return {4, {1}, 45};
    return {6, {0, 3}, 0};
}

// Side i of a polygon band: the trapezoid between the outer and inner corners i and i+1.
std::vector<Vec2> frameSide(const Frame& f, int i) {
    // Apothems match the circle band, so the frames meet the orbit like the rings do.
    float half = 180.0f / f.sides;
    // A corner lies further out than the middle of its side by 1 / cos(half): 4.6 becomes about
    // 6.51 for the square and 5.31 for the hexagon.
    float ro = kEscapeOuterRadius / eng::math::cos(half * eng::kDeg2Rad);
    float ri = kEscapeInnerRadius / eng::math::cos(half * eng::kDeg2Rad);
    float a0 = f.rotationDeg + 360.0f / f.sides * i, a1 = a0 + 360.0f / f.sides;
    return {polar({0, 0}, ri, a0), polar({0, 0}, ro, a0), polar({0, 0}, ro, a1), polar({0, 0}, ri, a1)};
}

// Segments span at most 7.5 degrees, so a sweep of 290 is cut into 39. Triangles arrive as a flat
// list, three vertices each.
void appendWall(ShapeBuilder& b, float start, float sweep) {
    auto s = makeAnnularSector(kEscapeInnerRadius, kEscapeOuterRadius, start, sweep,
                               std::max(2, static_cast<int>(std::ceil(sweep / 7.5f))), eng::Color::white());
    for (size_t i = 0; i + 2 < s.triangles.size(); i += 3)
        b.triangle(s.triangles[i].pos, s.triangles[i + 1].pos, s.triangles[i + 2].pos, eng::Color::white());
    for (auto& p : s.convexParts) b.solidPart(p);
}

int clampKind(int kind) { return (kind < 0 || kind > 5) ? 5 : kind; }

}  // namespace

eng::VectorShape makeEscapeShape(int kind) {
    kind = clampKind(kind);
    ShapeBuilder b;
    if (kind <= 3) {
        for (const Arc& a : arcsOf(kind)) appendWall(b, a.start, a.sweep);
    } else {
        Frame f = frameOf(kind);
        for (int i = 0; i < f.sides; ++i) {
            if (std::find(f.open.begin(), f.open.end(), i) != f.open.end()) continue;
            auto side = frameSide(f, i);
            b.quad(side[0], side[1], side[2], side[3], eng::Color::white());
            b.solidPart(side);
        }
    }
    // Twice the distance from the centre to the furthest wall point, as in escapeShapeReach: about
    // 10.6 for the hexagon, 13.0 for the square, 9.2 for the rings.
    float extent = kEscapeOuterRadius / eng::math::cos(30.0f * eng::kDeg2Rad) * 2;
    if (kind == 4) extent = kEscapeOuterRadius / eng::math::cos(45.0f * eng::kDeg2Rad) * 2;
    if (kind <= 3) extent = kEscapeOuterRadius * 2;
    return b.build("EscapeShape_" + std::to_string(kind), {extent, extent});
}

std::vector<std::vector<Vec2>> escapeShapeTriggers(int kind) {
    kind = clampKind(kind);
    std::vector<std::vector<Vec2>> zones;
    if (kind <= 3) {
        auto arcs = arcsOf(kind);
        for (size_t i = 0; i < arcs.size(); ++i) {
            float gapStart = arcs[i].start + arcs[i].sweep;
            float next = arcs[(i + 1) % arcs.size()].start;
            float gap = next - gapStart;
            // Wraps the difference into one turn. With a single wall, next is that wall's own
            // start: for kind 0, 125 - 415 = -290, floor gives -1, and the gap is 70.
            gap -= 360.0f * std::floor(gap / 360.0f);
            if (gap <= 0) continue;
            auto s = makeAnnularSector(kEscapeInnerRadius, kEscapeOuterRadius, gapStart, gap,
                                       std::max(2, static_cast<int>(std::ceil(gap / 7.5f))), eng::Color::white());
            for (auto& p : s.convexParts) zones.push_back(std::move(p));
        }
    } else {
        Frame f = frameOf(kind);
        for (int i : f.open) zones.push_back(frameSide(f, i));
    }
    return zones;
}

std::vector<EscapeGap> escapeShapeGaps(int kind) {
    kind = clampKind(kind);
    std::vector<EscapeGap> gaps;
    if (kind <= 3) {
        auto arcs = arcsOf(kind);
        for (size_t i = 0; i < arcs.size(); ++i) {
            float gapStart = arcs[i].start + arcs[i].sweep;
            float gap = arcs[(i + 1) % arcs.size()].start - gapStart;
            // The same wrap as in escapeShapeTriggers; keep the two alike, or the angles stop
            // matching the zones. The start itself is not wrapped: kind 0 gives {415, 70}, so
            // compare angles modulo 360.
            gap -= 360.0f * std::floor(gap / 360.0f);
            if (gap > 0) gaps.push_back({gapStart, gap});
        }
    } else {
        Frame f = frameOf(kind);
        for (int i : f.open) gaps.push_back({f.rotationDeg + 360.0f / f.sides * i, 360.0f / f.sides});
    }
    return gaps;
}

float escapeShapeReach(int kind) {
    kind = clampKind(kind);
    if (kind <= 3) return kEscapeOuterRadius;
    return kEscapeOuterRadius / eng::math::cos(180.0f / frameOf(kind).sides * eng::kDeg2Rad);
}

void addEscapeShapeArt(eng::SpriteLibrary& lib) {
    for (int k = 0; k < kEscapeShapeKinds; ++k) lib.add(paths::escapeShape(k), makeEscapeShape(k));
}

}  // namespace art
