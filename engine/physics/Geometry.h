#pragma once
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Circle.h"

// Overlap tests between world-space shapes, and the moves from local to world space.
// Every shape is closed: shapes that only touch overlap. Polygons are convex, in either
// winding; a polygon whose vertices fall on a line or a point (a part scaled flat) is
// tested as that segment or point.
namespace eng {

bool overlapCircles(const Circle& a, const Circle& b);
bool overlapCirclePolygon(const Circle& c, std::span<const Vec2> polygon);
bool overlapPolygons(std::span<const Vec2> a, std::span<const Vec2> b);

// Signed area, positive for counter-clockwise.
float signedArea(std::span<const Vec2> polygon);

// Convex hull of the points, counter-clockwise, without repeated or collinear points.
// Gives 1 or 2 points when the input is a point or lies on a line, nothing when it is empty.
std::vector<Vec2> convexHull(std::span<const Vec2> points);

// How much the transform grows a circle's radius: the larger absolute scale of its two axes.
// A circle stays a circle under non-uniform scale (as game engines do), so it covers the
// stretched shape along the longer axis and overshoots along the shorter one.
float radiusScale(const Affine2& m);

Circle transformCircle(const Affine2& m, Vec2 localCentre, float localRadius);

// world[i] gets the transformed local vertices (world.size() must equal local.size()).
// A mirroring transform reverses the winding, so the order is then reversed as well:
// the world polygon keeps the winding of the local one.
void transformPolygon(const Affine2& m, std::span<const Vec2> local, std::span<Vec2> world);

}  // namespace eng
