#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

// A collider in its object's local space: a circle, or one or more convex parts.
// Flags: a trigger reports entries instead of contacts; a disabled collider is not tested;
// a body (the characters carry one) is what gets tested against everything else.
class ColliderShape {
public:
    enum class Kind : uint8_t { Circle, Polygon };

    // A polygon shape with no parts: it overlaps nothing until parts are added.
    ColliderShape() = default;

    // A negative radius counts as 0.
    static ColliderShape circle(float radius, Vec2 offset = {});
    static ColliderShape polygon(std::span<const Vec2> vertices);
    static ColliderShape polygon(std::initializer_list<Vec2> vertices);
    // An axis-aligned box of the given full size around the offset.
    static ColliderShape box(Vec2 size, Vec2 offset = {});

    // Adds a convex part. Any winding works: the part is kept as the convex hull of its
    // vertices, counter-clockwise, so repeated and collinear points go and a part that is not
    // quite convex is tested as its hull. A part without vertices is ignored. Adding a part
    // to a circle makes the shape a polygon shape.
    ColliderShape& addPart(std::span<const Vec2> vertices);
    ColliderShape& addPart(std::initializer_list<Vec2> vertices);

    ColliderShape& setTrigger(bool on) {
        trigger_ = on;
        return *this;
    }
    ColliderShape& setEnabled(bool on) {
        enabled_ = on;
        return *this;
    }
    ColliderShape& setBody(bool on) {
        body_ = on;
        return *this;
    }

    Kind kind() const { return kind_; }
    bool isCircle() const { return kind_ == Kind::Circle; }
    Vec2 offset() const { return offset_; }
    float radius() const { return radius_; }

    size_t partCount() const { return partEnds_.size(); }
    std::span<const Vec2> part(size_t i) const;
    // Every part's vertices, one part after the other.
    std::span<const Vec2> vertices() const { return vertices_; }
    // Index into vertices() where part i starts; partStart(partCount()) is the total.
    size_t partStart(size_t i) const { return i == 0 ? 0 : partEnds_[i - 1]; }

    bool isTrigger() const { return trigger_; }
    bool isEnabled() const { return enabled_; }
    bool isBody() const { return body_; }

private:
    Kind kind_ = Kind::Polygon;
    Vec2 offset_{0, 0};
    float radius_ = 0;
    std::vector<Vec2> vertices_;
    std::vector<uint32_t> partEnds_;
    bool trigger_ = false;
    bool enabled_ = true;
    bool body_ = false;
};

}  // namespace eng
