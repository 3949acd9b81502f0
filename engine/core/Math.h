/*
 * Supplies small value types for positions, colours and 2D transforms, with the arithmetic on
 * them. Angles come in as degrees and are converted just before math::sincos, which both rotate
 * and Affine2::trs use, so the two turn the same way. Equality is exact per component, without a
 * tolerance.
 */
#pragma once
#include <cmath>

#include "engine/core/DetMath.h"

namespace eng {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
// Positive when b lies counter-clockwise of a: (1,0) and (0,1) give 1, and swapping them gives -1.
constexpr float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Rotates v by the angle in degrees, counter-clockwise.
inline Vec2 rotate(Vec2 v, float degrees) {
    float c = 0, s = 0;
    math::sincos(degrees * kDeg2Rad, s, c);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
};

// Colour in 0..1. Two colours are equal only when all four components are equal.
struct Color {
    float r = 0, g = 0, b = 0, a = 0;
    constexpr Color() = default;
    // Alpha defaults to opaque here, while a default-constructed colour is all zeros, the same as
    // clear().
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
};

// t is not clamped, so values outside 0..1 extrapolate: lerp(2, 4, 1.5) gives 5.
inline constexpr float lerp(float a, float b, float t) { return a + (b - a) * t; }
inline constexpr Color lerp(const Color& a, const Color& b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}
// NaN fails both comparisons and comes back unchanged.
inline constexpr float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// A 2D affine transform: world = m * local + t.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1;  // column-major 2x2: [a c; b d]
    float tx = 0, ty = 0;
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out the translation, as suits directions and offsets.
    Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // The right side is applied first: (p * q).apply(v) equals p.apply(q.apply(v)) up to rounding,
    // so a parent's transform goes on the left.
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    // Translation, then rotation (degrees), then scale, as a transform composes them.
    static Affine2 trs(Vec2 t, float degrees, Vec2 s) {
        float co = 0, si = 0;
        math::sincos(degrees * kDeg2Rad, si, co);
        // A point is scaled, then turned, then moved: with t (10,0), 90 degrees and s (2,1), the
        // point (1,0) becomes (2,0), then (0,2), then (10,2).
        return {co * s.x, si * s.x, -si * s.y, co * s.y, t.x, t.y};
    }
};

}  // namespace eng
