#pragma once
#include "engine/core/Math.h"
#include "engine/physics/Aabb.h"

namespace eng {

// A circle in world space. Closed: a circle touching another shape overlaps it.
struct Circle {
    Vec2 centre{0, 0};
    float radius = 0;

    constexpr Aabb bounds() const { return {{centre.x - radius, centre.y - radius}, {centre.x + radius, centre.y + radius}}; }
};

}  // namespace eng
