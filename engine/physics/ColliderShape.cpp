/*
 * Builds collider shapes in local space and stores the convex parts of a polygon shape back to
 * back in one vertex array. The polygon and box makers all go through addPart(), which reduces
 * each part to its hull, and part() cuts a single part out of the array again.
 */
#include "engine/physics/ColliderShape.h"

#include <algorithm>

#include "engine/physics/Geometry.h"

namespace eng {

ColliderShape ColliderShape::circle(float radius, Vec2 offset) {
    ColliderShape s;
    s.kind_ = Kind::Circle;
    s.radius_ = std::max(radius, 0.0f);
    s.offset_ = offset;
    return s;
}

ColliderShape ColliderShape::polygon(std::span<const Vec2> vertices) {
    ColliderShape s;
    s.addPart(vertices);
    return s;
}

ColliderShape ColliderShape::polygon(std::initializer_list<Vec2> vertices) {
    return polygon(std::span<const Vec2>(vertices.begin(), vertices.size()));
}

ColliderShape ColliderShape::box(Vec2 size, Vec2 offset) {
    float hx = size.x * 0.5f, hy = size.y * 0.5f;
    // Size (4, 2) at offset (1, 0) gives the corners (-1, -1), (3, -1), (3, 1) and (-1, 1).
    return polygon({offset + Vec2{-hx, -hy}, offset + Vec2{hx, -hy}, offset + Vec2{hx, hy}, offset + Vec2{-hx, hy}});
}

ColliderShape& ColliderShape::addPart(std::span<const Vec2> vertices) {
    // Comes before the empty test, so even an empty part turns a circle into a polygon shape, then
    // one with no parts.
    if (kind_ == Kind::Circle) {
        kind_ = Kind::Polygon;
        radius_ = 0;
        offset_ = {};
    }
    if (vertices.empty()) return *this;
    std::vector<Vec2> hull = convexHull(vertices);
    vertices_.insert(vertices_.end(), hull.begin(), hull.end());
    // Holds the end of each part: a triangle and then a box store 3 and 7, so part 1 is the 4
    // vertices from index 3.
    partEnds_.push_back(static_cast<uint32_t>(vertices_.size()));
    return *this;
}

ColliderShape& ColliderShape::addPart(std::initializer_list<Vec2> vertices) {
    return addPart(std::span<const Vec2>(vertices.begin(), vertices.size()));
}

std::span<const Vec2> ColliderShape::part(size_t i) const {
    // An index past the last part gives an empty span. Other spans point into vertices_, and
    // adding a part may invalidate them.
    if (i >= partEnds_.size()) return {};
    size_t start = partStart(i);
    return std::span<const Vec2>(vertices_).subspan(start, partEnds_[i] - start);
}

}  // namespace eng
