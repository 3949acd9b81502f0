#pragma once
#include "engine/core/Math.h"

namespace eng {

// Up to four floats: the value of a tweened property. A single float fills every
// lane, so a scalar end on a three-lane scale is a uniform scale.
struct TweenValue {
    float v[4] = {0, 0, 0, 0};

    constexpr TweenValue() = default;
    constexpr TweenValue(float s) : v{s, s, s, s} {}
    constexpr TweenValue(float x, float y, float z = 0, float w = 0) : v{x, y, z, w} {}
    constexpr TweenValue(Vec2 p) : v{p.x, p.y, 0, 0} {}
    constexpr TweenValue(Vec3 p) : v{p.x, p.y, p.z, 0} {}
    constexpr TweenValue(Color c) : v{c.r, c.g, c.b, c.a} {}

    constexpr float operator[](int i) const { return v[i]; }
    constexpr float& operator[](int i) { return v[i]; }
};

}  // namespace eng
