#pragma once
#include <span>

#include "engine/core/Math.h"

namespace eng {

// An axis-aligned box in world space. Closed: boxes that only touch overlap.
struct Aabb {
    Vec2 min{0, 0}, max{0, 0};

    constexpr bool overlaps(const Aabb& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
    constexpr Aabb merged(const Aabb& o) const {
        return {{min.x < o.min.x ? min.x : o.min.x, min.y < o.min.y ? min.y : o.min.y},
                {max.x > o.max.x ? max.x : o.max.x, max.y > o.max.y ? max.y : o.max.y}};
    }
    // Bounds of a point set; an empty set gives the empty box at the origin.
    static constexpr Aabb of(std::span<const Vec2> points) {
        if (points.empty()) return {};
        Aabb box{points[0], points[0]};
        for (Vec2 p : points.subspan(1)) {
            if (p.x < box.min.x) box.min.x = p.x;
            if (p.y < box.min.y) box.min.y = p.y;
            if (p.x > box.max.x) box.max.x = p.x;
            if (p.y > box.max.y) box.max.y = p.y;
        }
        return box;
    }
};

}  // namespace eng
