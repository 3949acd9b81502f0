#pragma once
#include "engine/core/Math.h"

namespace eng {

// An axis-aligned rectangle: its lower left corner and its size (origin bottom left, y up).
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + width, y + height}; }
    constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vec2 size() const { return {width, height}; }
    // Edges count as inside; a rectangle of negative size holds the points between its edges.
    constexpr bool contains(Vec2 p) const {
        float x0 = width < 0 ? x + width : x, x1 = width < 0 ? x : x + width;
        float y0 = height < 0 ? y + height : y, y1 = height < 0 ? y : y + height;
        return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1;
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace eng
