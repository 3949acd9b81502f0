// The engine's elementary functions against long double references, their edge values, and a
// digest of their bits that every build (g++, clang, sanitizers, the browser's) must reproduce.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/core/DetMath.h"
#include "engine/core/Math.h"

namespace m = eng::math;

namespace {

// Units in the last place of a float between a result and the exact value.
double floatUlps(float got, long double exact) {
    const float near = float(exact);
    const long double step = std::ldexp(1.0L, std::ilogb(near == 0 ? std::numeric_limits<float>::min() : near) - 23);
    return double(std::fabs(static_cast<long double>(got) - exact) / step);
}

double doubleUlps(double got, long double exact) {
    const double near = double(exact);
    const long double step = std::ldexp(1.0L, std::ilogb(near == 0 ? std::numeric_limits<double>::min() : near) - 52);
    return double(std::fabs(static_cast<long double>(got) - exact) / step);
}

// Degrees as the game turns them (to radians in float), and radians up to the largest floats,
// near multiples of pi/2 and at the edge between the two ways of reducing the angle.
std::vector<float> angleTable() {
    std::vector<float> a;
    for (int d = -1080; d <= 1080; d += 3) a.push_back(float(d) * eng::kDeg2Rad);
    for (float d :
         {0.1f, 0.5f, 44.999f, 45.0f, 89.99f, 90.0f, 135.0f, 180.0f, 270.0f, 359.99f, 3600.0f, 36000.5f, 1e5f, 7.5e6f, 1e8f})
        a.push_back(d * eng::kDeg2Rad);
    for (float r : {1e-30f, 1e-8f, 0.7853981f, 1.5707963f, 3.1415927f, 6.2831855f, 355.0f, 103993.0f, 1048575.9f, 1048576.0f,
                    1e7f, 123456789.0f, 1e10f, 1e20f, 1.5e30f, 3.4e38f})
        a.push_back(r);
    const size_t n = a.size();
    for (size_t i = 0; i < n; ++i) a.push_back(-a[i]);
    return a;
}

uint64_t fnv(uint64_t h, float v) {
    uint32_t b = 0;
    std::memcpy(&b, &v, 4);
    for (int i = 0; i < 4; ++i) h = (h ^ ((b >> (8 * i)) & 0xff)) * 0x100000001b3ull;
    return h;
}

}  // namespace

TEST(DetMath, SineAndCosineWithinAnUlpOfTheExactValueOverTheAngleTable) {
    for (float x : angleTable()) {
        const long double lx = x;
        EXPECT_LE(floatUlps(m::sin(x), sinl(lx)), 1.0) << "sin " << x;
        EXPECT_LE(floatUlps(m::cos(x), cosl(lx)), 1.0) << "cos " << x;
        if (std::fabs(cosl(lx)) > 1e-3L) {
            EXPECT_LE(floatUlps(m::tan(x), tanl(lx)), 1.0) << "tan " << x;
        }
        float s = 0, c = 0;
        m::sincos(x, s, c);
        EXPECT_EQ(s, m::sin(x));
        EXPECT_EQ(c, m::cos(x));
        EXPECT_LE(doubleUlps(m::sin(double(x)), sinl(lx)), 3.0) << "double sin " << x;
        EXPECT_LE(doubleUlps(m::cos(double(x)), cosl(lx)), 3.0) << "double cos " << x;
    }
}

TEST(DetMath, InverseExponentialAndPowerFunctionsWithinAnUlp) {
    for (int i = -200; i <= 200; ++i) {
        const float t = float(i) / 200.0f;  // -1..1
        EXPECT_LE(floatUlps(m::asin(t), asinl(t)), 1.0) << t;
        EXPECT_LE(floatUlps(m::acos(t), acosl(t)), 1.0) << t;
        EXPECT_LE(floatUlps(m::atan(t * 50), atanl(t * 50)), 1.0) << t;
        // Every quadrant and both ways round the diagonal.
        for (float x : {-3.0f, -0.25f, 0.001f, 2.0f}) EXPECT_LE(floatUlps(m::atan2(t, x), atan2l(t, x)), 1.0) << t << "," << x;
        const float e = t * 80.0f;
        EXPECT_LE(floatUlps(m::exp(e), expl(e)), 1.0) << e;
        const float ease = -10.0f * (t + 1);
        EXPECT_LE(floatUlps(m::exp2(ease), exp2l(ease)), 1.0) << ease;
        const float p = std::ldexp(1.0f + t * 0.999f, i / 4);
        EXPECT_LE(floatUlps(m::log(p), logl(p)), 1.0) << p;
        EXPECT_LE(floatUlps(m::pow(p, 0.37f), powl(p, 0.37f)), 1.0) << p;
        EXPECT_LE(floatUlps(m::hypot(e, t), hypotl(e, t)), 1.0) << e << "," << t;
        EXPECT_LE(doubleUlps(m::exp(double(e)), expl(e)), 3.0) << e;
        EXPECT_LE(doubleUlps(m::log(double(p)), logl(p)), 3.0) << p;
    }
}

TEST(DetMath, EdgeValuesFollowTheCLibrarysRules) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(std::isnan(m::sin(inf)));
    EXPECT_TRUE(std::isnan(m::cos(nan)));
    EXPECT_TRUE(std::signbit(m::sin(-0.0f)));
    EXPECT_EQ(m::cos(0.0f), 1.0f);
    EXPECT_TRUE(std::isnan(m::asin(1.5f)));
    EXPECT_FLOAT_EQ(m::atan2(0.0f, -1.0f), float(M_PI));
    EXPECT_FLOAT_EQ(m::atan2(-0.0f, -1.0f), -float(M_PI));
    EXPECT_EQ(m::atan2(0.0f, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(m::atan2(1.0f, 0.0f), float(M_PI / 2));
    EXPECT_FLOAT_EQ(m::atan2(inf, -inf), float(3 * M_PI / 4));
    EXPECT_EQ(m::atan(-inf), -float(M_PI / 2));
    EXPECT_EQ(m::exp(-200.0f), 0.0f);
    EXPECT_EQ(m::exp(100.0f), inf);
    EXPECT_EQ(m::exp2(-10.0f), 1.0f / 1024);
    EXPECT_EQ(m::log(0.0f), -inf);
    EXPECT_TRUE(std::isnan(m::log(-1.0f)));
    EXPECT_EQ(m::log(1.0f), 0.0f);
    // A negative base takes whole powers, with the sign an odd one gives.
    EXPECT_FLOAT_EQ(m::pow(-0.5f, 3.0f), -0.125f);
    EXPECT_FLOAT_EQ(m::pow(-2.0f, 2.0f), 4.0f);
    EXPECT_TRUE(std::isnan(m::pow(-2.0f, 0.5f)));
    EXPECT_EQ(m::pow(0.0f, -1.0f), inf);
    EXPECT_EQ(m::pow(nan, 0.0f), 1.0f);
    EXPECT_EQ(m::hypot(nan, inf), inf);
    EXPECT_EQ(m::hypot(3e38f, 3e38f), inf);
}

// The same bits on every build: a digest of the results over the angles and arguments the game
// meets. A build whose arithmetic differs (fused multiply-adds, fast-math, another library
// underneath) changes it. The browser build checks the same figures in the cross-build test.
TEST(DetMath, BitsAreTheSameOnEveryBuild) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (int i = -36000; i <= 36000; ++i) {
        const float a = float(i) * 0.01f * eng::kDeg2Rad;
        float s = 0, c = 0;
        m::sincos(a, s, c);
        h = fnv(fnv(h, s), c);
        h = fnv(h, m::atan2(s, c - 0.5f));
    }
    for (int i = 1; i <= 2000; ++i) {
        const float t = float(i) / 2000.0f;
        h = fnv(fnv(fnv(h, m::exp2(-10.0f * t)), m::asin(t)), m::pow(t, 3.0f));
    }
    EXPECT_EQ(h, 0xa0be359ee1f5f152ull) << std::hex << h;
}
