/*
 * Checks the overlap tests and the transforms of the physics geometry against tables of small
 * shapes with known answers. The overlap cases run again with their arguments swapped or their
 * vertices reversed, because neither may change the answer. Shapes that just touch count as
 * overlapping, and a polygon without vertices overlaps nothing. The transform tests then check
 * that mirroring and stretching give polygons and circles the overlap tests can use, and that the
 * hull turns loose points into a convex, counter-clockwise outline.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/Geometry.h"

using namespace eng;

namespace {

const std::vector<Vec2> kSquare{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};  // counter-clockwise
// Half the diagonal of kSquare. The diamond's tips stand about 1.414 from the centre while its
// faces stay 1 away. This has to be defined above kDiamond, which is filled from it in order.
const float kR2 = std::sqrt(2.0f);
const std::vector<Vec2> kDiamond{{kR2, 0}, {0, kR2}, {-kR2, 0}, {0, -kR2}};  // the square turned 45°

// Takes a copy, so the shared constants keep their own order.
std::vector<Vec2> reversed(std::vector<Vec2> v) {
    std::reverse(v.begin(), v.end());
    return v;
}

std::vector<Vec2> moved(std::vector<Vec2> v, Vec2 by) {
    for (Vec2& p : v) p = p + by;
    return v;
}

struct CirclePolyCase {
    const char* name;
    Circle circle;
    std::vector<Vec2> polygon;
    bool overlap;
};

}  // namespace

TEST(Physics_Overlap, CircleAgainstPolygonInEitherWinding) {
    const CirclePolyCase cases[] = {
        {"touching an edge", {{2, 0}, 1}, kSquare, true},
        {"just off an edge", {{2.01f, 0}, 1}, kSquare, false},
        {"small circle inside", {{0.2f, -0.3f}, 0.1f}, kSquare, true},
        {"polygon inside a big circle", {{0, 0}, 10}, kSquare, true},
        {"near a corner, boxes overlap but shapes don't", {{1.8f, 1.8f}, 1}, kSquare, false},
        {"over a corner", {{1.7f, 1.7f}, 1}, kSquare, true},
        {"off the face of a turned square", {{1.5f, 1.5f}, 0.5f}, kDiamond, false},
        {"on the face of a turned square", {{0.9f, 0.9f}, 0.5f}, kDiamond, true},
        {"at a turned square's tip", {{kR2 + 0.5f, 0}, 0.6f}, kDiamond, true},
        {"beyond the end of a flat part", {{3, 0}, 0.5f}, {{-1, 0}, {1, 0}}, false},
        {"across a flat part", {{0.5f, 0.3f}, 0.5f}, {{-1, 0}, {1, 0}}, true},
        {"a point part inside", {{0.1f, 0}, 0.5f}, {{0, 0}}, true},
        {"no vertices", {{0, 0}, 5}, {}, false},
    };
    // The corner cases turn on the distance to {1, 1}: from {1.8, 1.8} it is 1.13, beyond the
    // radius of 1, and from {1.7, 1.7} it is 0.99. Against the diamond, {0.9, 0.9} is 1.27 from
    // the centre and so 0.27 off the face, within 0.5, while {1.5, 1.5} is 1.12 off.
    for (const auto& c : cases) {
        EXPECT_EQ(overlapCirclePolygon(c.circle, c.polygon), c.overlap) << c.name;
        // Reversing the vertices turns each edge's outward side inward, so a test that relied on
        // one winding would fail here.
        EXPECT_EQ(overlapCirclePolygon(c.circle, reversed(c.polygon)), c.overlap) << c.name << " (clockwise)";
    }
}

TEST(Physics_Overlap, PolygonAgainstPolygonInEitherWinding) {
    const std::vector<Vec2> unit{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const std::vector<Vec2> diamond{{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    const struct {
        const char* name;
        std::vector<Vec2> a, b;
        bool overlap;
    } cases[] = {
        {"overlapping", unit, moved(unit, {0.5f, 0.5f}), true},
        {"sharing an edge", unit, moved(unit, {1, 0}), true},
        {"sharing a corner", unit, moved(unit, {1, 1}), true},
        {"small gap", unit, moved(unit, {1.01f, 0}), false},
        {"contained", kSquare, moved(unit, {-0.5f, -0.5f}), true},
        {"diamond near a corner: boxes overlap, shapes don't", unit, moved(diamond, {1.9f, 1.9f}), false},
        {"diamond over a corner", unit, moved(diamond, {1.4f, 1.4f}), true},
        {"crossing triangles", {{0, 0}, {2, 0}, {1, 2}}, {{0, 1.5f}, {1, -0.5f}, {2, 1.5f}}, true},
        {"thin rectangles crossing",
         {{-5, -0.1f}, {5, -0.1f}, {5, 0.1f}, {-5, 0.1f}},
         {{-0.1f, -5}, {0.1f, -5}, {0.1f, 5}, {-0.1f, 5}},
         true},
        {"point inside", {{0.5f, 0.5f}}, unit, true},
        {"points apart", {{0, 0}}, {{0, 1}}, false},
        {"segment beside a triangle", {{0, 1.1f}, {2, 3.1f}}, {{0, 0}, {2, 0}, {2, 2}}, false},
        {"segment through a triangle", {{0, 1}, {2, 1}}, {{0, 0}, {2, 0}, {2, 2}}, true},
        {"empty", {}, unit, false},
    };
    // The unit square's corner {1, 1} is inside the diamond when its x and y distances from the
    // diamond's centre add up to at most 1: from {1.4, 1.4} they give 0.8, from {1.9, 1.9} they
    // give 1.8. The crossing thin rectangles have no vertex inside each other, so looking for
    // contained vertices would miss them.
    for (const auto& c : cases) {
        EXPECT_EQ(overlapPolygons(c.a, c.b), c.overlap) << c.name;
        EXPECT_EQ(overlapPolygons(c.b, c.a), c.overlap) << c.name << " (swapped)";
        EXPECT_EQ(overlapPolygons(reversed(c.a), c.b), c.overlap) << c.name << " (clockwise)";
    }
}

TEST(Physics_Overlap, CircleAgainstCircle) {
    const struct {
        const char* name;
        Circle a, b;
        bool overlap;
    } cases[] = {
        {"touching", {{0, 0}, 1}, {{3, 0}, 2}, true},
        {"apart", {{0, 0}, 1}, {{3.01f, 0}, 2}, false},
        {"one inside the other", {{0, 0}, 5}, {{1, 1}, 0.5f}, true},
        {"diagonal apart", {{0, 0}, 1}, {{1.5f, 1.5f}, 1}, false},
        {"same centre, no radius", {{1, 1}, 0}, {{1, 1}, 0}, true},
    };
    // Touching means a distance equal to the sum of the radii, here 3 = 1 + 2. The same rule makes
    // two circles without radius overlap on one centre, as 0 is not more than 0. The diagonal pair
    // is 2.12 apart, over the 2 needed, though their boxes meet.
    for (const auto& c : cases) {
        EXPECT_EQ(overlapCircles(c.a, c.b), c.overlap) << c.name;
        EXPECT_EQ(overlapCircles(c.b, c.a), c.overlap) << c.name << " (swapped)";
    }
}

TEST(Physics_Transform, MirroredScaleKeepsTheWinding) {
    const std::vector<Vec2> tri{{0, 0}, {2, 0}, {0, 1}};  // counter-clockwise, not symmetric
    for (Vec2 scale : {Vec2{1, 1}, Vec2{-1, 1}, Vec2{1, -1}, Vec2{-1, -1}, Vec2{2, 0.5f}, Vec2{-2, 0.5f}}) {
        Affine2 m = Affine2::trs({3, -1}, 30, scale);
        std::vector<Vec2> world(tri.size());
        transformPolygon(m, tri, world);
        // One negative factor flips the triangle to clockwise, so transformPolygon has to put the
        // vertices in the opposite order; with {-1, -1} the two flips cancel out.
        EXPECT_GT(signedArea(world), 0) << scale.x << "," << scale.y;
        // The same points, whatever the order.
        for (Vec2 p : tri) {
            Vec2 w = m.apply(p);
            EXPECT_TRUE(std::any_of(world.begin(), world.end(), [&](Vec2 q) { return (q - w).length() < 1e-5f; }));
        }
    }
}

TEST(Physics_Transform, MirroredAndStretchedPolygonsLandWhereExpected) {
    const std::vector<Vec2> tri{{0, 0}, {2, 0}, {0, 1}};
    const struct {
        Vec2 scale;
        Vec2 point;
        bool inside;
    } cases[] = {
        {{1, 1}, {0.5f, 0.2f}, true},     {{1, 1}, {-0.5f, 0.2f}, false}, {{-1, 1}, {-0.5f, 0.2f}, true},
        {{-1, 1}, {0.5f, 0.2f}, false},   {{2, 0.5f}, {3, 0.1f}, true},  // past the unscaled tip
        {{2, 0.5f}, {0.1f, 0.8f}, false},                                // under the unscaled top, above the squashed one
        {{1, -1}, {0.5f, -0.2f}, true},
    };
    // Under scale {2, 0.5} the slope runs from {0, 0.5} to {4, 0}. At x = 3 it is 0.125 high, so
    // {3, 0.1} is inside; {0.1, 0.8} is above it.
    for (const auto& c : cases) {
        std::vector<Vec2> world(tri.size());
        transformPolygon(Affine2::trs({}, 0, c.scale), tri, world);
        Circle probe{c.point, 0.01f};
        EXPECT_EQ(overlapCirclePolygon(probe, world), c.inside) << c.scale.x << "," << c.scale.y;
        // The same point goes in as a polygon of one vertex, so both overlap functions have to
        // agree about the transformed triangle.
        EXPECT_EQ(overlapPolygons(world, std::vector<Vec2>{c.point}), c.inside) << c.scale.x << "," << c.scale.y;
    }
}

TEST(Physics_Transform, CircleRadiusUsesTheLargerAbsoluteScale) {
    EXPECT_FLOAT_EQ(radiusScale(Affine2::trs({}, 0, {2, 0.5f})), 2);
    EXPECT_FLOAT_EQ(radiusScale(Affine2::trs({}, 0, {-3, 1})), 3);
    EXPECT_FLOAT_EQ(radiusScale(Affine2::trs({}, 0, {0.5f, -4})), 4);
    EXPECT_NEAR(radiusScale(Affine2::trs({5, 5}, 73, {1.5f, 1})), 1.5f, 1e-6f);
    // Parent scale under a child rotation: the axes are sheared, their lengths still count.
    Affine2 m = Affine2::trs({}, 0, {2, 1}) * Affine2::trs({}, 90, {1, 1});
    // The child's y axis turns onto the parent's x axis and becomes 2 long, while its x axis stays
    // 1 long; the longer one sets the scale.
    EXPECT_NEAR(radiusScale(m), 2, 1e-6f);

    // The centre {1, 0} scales to {-2, 0}, turns by 90° to {0, -2} and moves to {1, 0}. The radius
    // takes the larger factor without its sign: 0.5 * 2 = 1.
    Circle c = transformCircle(Affine2::trs({1, 2}, 90, {-2, 0.5f}), {1, 0}, 0.5f);
    EXPECT_NEAR(c.centre.x, 1, 1e-5f);
    EXPECT_NEAR(c.centre.y, 0, 1e-5f);
    EXPECT_FLOAT_EQ(c.radius, 1);
}

TEST(Physics_Transform, HullMakesAnyPartConvexAndCounterClockwise) {
    const struct {
        const char* name;
        std::vector<Vec2> in;
        size_t count;
    } cases[] = {
        {"clockwise square", reversed(kSquare), 4},
        {"repeats and a collinear point", {{0, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}}, 4},
        {"dented", {{0, 0}, {2, 0}, {1, 0.5f}, {2, 2}, {0, 2}}, 4},
        {"collinear", {{0, 0}, {2, 2}, {1, 1}}, 2},
        {"single point", {{3, 3}, {3, 3}}, 1},
    };
    // Repeated points, points along an edge and the dent at {1, 0.5} are dropped, which leaves
    // four corners. Points on one line leave just their two ends.
    for (const auto& c : cases) {
        std::vector<Vec2> hull = convexHull(c.in);
        EXPECT_EQ(hull.size(), c.count) << c.name;
        // A hull of one or two points has no area, so it has no winding to check.
        if (hull.size() >= 3) {
            EXPECT_GT(signedArea(hull), 0) << c.name;
        }
    }
}
