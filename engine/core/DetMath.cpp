#include "engine/core/DetMath.h"

#include <cmath>
#include <cstdint>
#include <limits>

// Everything here is IEEE double arithmetic in a fixed order, with square roots, rounding to
// integers and scaling by powers of two (all exact or correctly rounded by the standard). The
// sources are built without contraction into fused multiply-adds and without fast-math, so the
// order written is the order computed.
namespace eng::math {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

constexpr double kPi = 0x1.921fb54442d18p+1;
constexpr double kPio2 = 0x1.921fb54442d18p+0;
constexpr double kPio4 = 0x1.921fb54442d18p-1;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
// pi/2 in three parts, the first two of 33 bits, so that k times each is exact for k < 2^20.
constexpr double kPio2Part1 = 0x1.921fb54400000p+0;
constexpr double kPio2Part2 = 0x1.0b4611a600000p-34;
constexpr double kPio2Part3 = 0x1.3198a2e037073p-69;
// ln 2 in two parts, the first of 32 bits (exact times any exponent).
constexpr double kLn2 = 0x1.62e42fefa39efp-1;
constexpr double kLn2Hi = 0x1.62e42fee00000p-1;
constexpr double kLn2Lo = 0x1.a39ef35793c76p-33;
constexpr double kInvLn2 = 0x1.71547652b82fep+0;
constexpr double kSqrtHalf = 0x1.6a09e667f3bcdp-1;

// The bits of 2/pi after the binary point, 32 to a word, highest first: enough for any double.
constexpr uint32_t kTwoOverPiBits[] = {
    0xA2F9836E, 0x4E441529, 0xFC2757D1, 0xF534DDC0, 0xDB629599, 0x3C439041, 0xFE5163AB, 0xDEBBC561, 0xB7246E3A,
    0x424DD2E0, 0x06492EEA, 0x09D1921C, 0xFE1DEB1C, 0xB129A73E, 0xE88235F5, 0x2EBB4484, 0xE99C7026, 0xB45F7E41,
    0x3991D639, 0x835339F4, 0x9C845F8B, 0xBDF9283B, 0x1FF897FF, 0xDE05980F, 0xEF2F118B, 0x5A0A6D1F, 0x6D367ECF,
    0x27CB09B7, 0x4F463F66, 0x9E5FEA2D, 0x7527BAC7, 0xEBE5F17B, 0x3D0739F7, 0x8A5292EA, 0x6BFB5FB1, 0x1F8D5D08,
};

// Bit i of 2/pi (i = 1 is the first after the point).
unsigned twoOverPiBit(int i) {
    const int n = i - 1;
    return (kTwoOverPiBits[n / 32] >> (31 - n % 32)) & 1u;
}

struct Reduced {
    int quadrant;  // x = quadrant * pi/2 + r, modulo 2 pi
    double r;      // |r| <= pi/4, a hair more at the edges
};

// For x >= 2^20: x times 2/pi in exact integer arithmetic, from the 192 bits of 2/pi that can
// reach the quadrant and the fraction (the bits before them add multiples of 4).
Reduced reduceLarge(double x) {
    constexpr int kWindowBits = 192, kWindowWords = kWindowBits / 32, kProductWords = kWindowWords + 2;
    int e = 0;
    const double m = std::frexp(x, &e);
    const uint64_t mant = uint64_t(std::ldexp(m, 53));  // x = mant * 2^e, mant < 2^53
    e -= 53;
    const int first = e - 1 > 1 ? e - 1 : 1;
    // The window: bit first + t of 2/pi has weight 2^(kWindowBits - 1 - t); little-endian words.
    uint32_t w[kWindowWords] = {};
    for (int t = 0; t < kWindowBits; ++t) {
        const int at = kWindowBits - 1 - t;
        if (twoOverPiBit(first + t)) w[at / 32] |= 1u << (at % 32);
    }
    // p = mant * window, so x * 2/pi = p * 2^-point plus multiples of 4.
    uint32_t p[kProductWords] = {};
    const uint32_t mp[2] = {uint32_t(mant), uint32_t(mant >> 32)};
    for (int a = 0; a < 2; ++a) {
        uint64_t carry = 0;
        for (int j = 0; j < kWindowWords; ++j) {
            const uint64_t s = uint64_t(w[j]) * mp[a] + p[a + j] + carry;
            p[a + j] = uint32_t(s);
            carry = s >> 32;
        }
        for (int k = a + kWindowWords; carry != 0 && k < kProductWords; ++k) {
            const uint64_t s = uint64_t(p[k]) + carry;
            p[k] = uint32_t(s);
            carry = s >> 32;
        }
    }
    auto bit = [&p](int n) -> uint64_t { return n < 0 ? 0 : (p[n / 32] >> (n % 32)) & 1u; };
    const int point = first + kWindowBits - 1 - e;  // 190 or more
    int quadrant = int(bit(point) | (bit(point + 1) << 1));
    // 128 bits of the fraction, as hi:lo.
    uint64_t hi = 0, lo = 0;
    for (int t = 1; t <= 64; ++t) hi |= bit(point - t) << (64 - t);
    for (int t = 1; t <= 64; ++t) lo |= bit(point - 64 - t) << (64 - t);
    // A fraction of a half or more belongs to the next quadrant, as a negative remainder.
    bool negative = false;
    if (hi >> 63) {
        ++quadrant;
        negative = true;
        hi = ~hi;
        lo = ~lo + 1;
        if (lo == 0) ++hi;
    }
    const double frac = double(hi) * 0x1p-64 + double(lo) * 0x1p-128;
    const double r = frac * kPio2;
    return {quadrant & 3, negative ? -r : r};
}

// For finite x >= 0.
Reduced reduce(double x) {
    if (x <= kPio4) return {0, x};
    if (x < 0x1p20) {
        const double k = std::round(x * kTwoOverPi);
        const double r = ((x - k * kPio2Part1) - k * kPio2Part2) - k * kPio2Part3;
        return {int(int64_t(k) & 3), r};
    }
    return reduceLarge(x);
}

// Taylor series, far past what |r| <= pi/4 needs for a double.
double sinKernel(double r) {
    const double z = r * r;
    return r + r * z *
                   (-0x1.5555555555555p-3 +
                    z * (0x1.1111111111111p-7 +
                         z * (-0x1.a01a01a01a01ap-13 +
                              z * (0x1.71de3a556c734p-19 +
                                   z * (-0x1.ae64567f544e4p-26 +
                                        z * (0x1.6124613a86d09p-33 + z * (-0x1.ae7f3e733b81fp-41 + z * 0x1.952c77030ad4ap-49)))))));
}

double cosKernel(double r) {
    const double z = r * r;
    return 1.0 + z * (-0x1p-1 + z * (0x1.5555555555555p-5 +
                                     z * (-0x1.6c16c16c16c17p-10 +
                                          z * (0x1.a01a01a01a01ap-16 +
                                               z * (-0x1.27e4fb7789f5cp-22 +
                                                    z * (0x1.1eed8eff8d898p-29 +
                                                         z * (-0x1.93974a8c07c9dp-37 +
                                                              z * (0x1.ae7f3e733b81fp-45 + z * -0x1.6827863b97d97p-53))))))));
}

// atan on [0, 1]: two halvings of the angle (tan(a/2) = t / (1 + sqrt(1 + t^2))) bring t under
// 0.2, where the series converges fast.
double atanUnit(double t) {
    t = t / (1.0 + std::sqrt(1.0 + t * t));
    t = t / (1.0 + std::sqrt(1.0 + t * t));
    const double z = t * t;
    const double s =
        t +
        t * z *
            (-0x1.5555555555555p-2 +
             z * (0x1.999999999999ap-3 +
                  z * (-0x1.2492492492492p-3 +
                       z * (0x1.c71c71c71c71cp-4 +
                            z * (-0x1.745d1745d1746p-4 +
                                 z * (0x1.3b13b13b13b14p-4 +
                                      z * (-0x1.1111111111111p-4 +
                                           z * (0x1.e1e1e1e1e1e1ep-5 +
                                                z * (-0x1.af286bca1af28p-5 +
                                                     z * (0x1.8618618618618p-5 +
                                                          z * (-0x1.642c8590b2164p-5 +
                                                               z * (0x1.47ae147ae147bp-5 + z * -0x1.2f684bda12f68p-5))))))))))));
    return 4.0 * s;
}

// atan for a >= 0.
double atanPositive(double a) { return a <= 1.0 ? atanUnit(a) : kPio2 - atanUnit(1.0 / a); }

// e^r for |r| <= ln2 / 2.
double expKernel(double r) {
    return 1.0 +
           r * (1.0 +
                r * (0x1p-1 +
                     r * (0x1.5555555555555p-3 +
                          r * (0x1.5555555555555p-5 +
                               r * (0x1.1111111111111p-7 +
                                    r * (0x1.6c16c16c16c17p-10 +
                                         r * (0x1.a01a01a01a01ap-13 +
                                              r * (0x1.a01a01a01a01ap-16 +
                                                   r * (0x1.71de3a556c734p-19 +
                                                        r * (0x1.27e4fb7789f5cp-22 +
                                                             r * (0x1.ae64567f544e4p-26 +
                                                                  r * (0x1.1eed8eff8d898p-29 + r * 0x1.6124613a86d09p-33))))))))))));
}

bool isOddInteger(double y) { return std::floor(y) == y && std::fabs(y) < 0x1p53 && std::fmod(y, 2.0) != 0.0; }

}  // namespace

double sin(double x) {
    if (!std::isfinite(x)) return kNaN;
    const Reduced red = reduce(std::fabs(x));
    double s = 0;
    switch (red.quadrant) {
        case 0:
            s = sinKernel(red.r);
            break;
        case 1:
            s = cosKernel(red.r);
            break;
        case 2:
            s = -sinKernel(red.r);
            break;
        default:
            s = -cosKernel(red.r);
            break;
    }
    return std::signbit(x) ? -s : s;
}

double cos(double x) {
    if (!std::isfinite(x)) return kNaN;
    const Reduced red = reduce(std::fabs(x));
    switch (red.quadrant) {
        case 0:
            return cosKernel(red.r);
        case 1:
            return -sinKernel(red.r);
        case 2:
            return -cosKernel(red.r);
        default:
            return sinKernel(red.r);
    }
}

double tan(double x) {
    if (!std::isfinite(x)) return kNaN;
    const Reduced red = reduce(std::fabs(x));
    const double s = sinKernel(red.r), c = cosKernel(red.r);
    const double t = (red.quadrant & 1) ? -c / s : s / c;
    return std::signbit(x) ? -t : t;
}

double atan(double x) {
    if (std::isnan(x)) return x;
    const double a = std::isinf(x) ? kPio2 : atanPositive(std::fabs(x));
    return std::signbit(x) ? -a : a;
}

double atan2(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) return kNaN;
    const double ay = std::fabs(y), ax = std::fabs(x);
    double a = 0;
    if (std::isinf(ay) && std::isinf(ax)) a = std::signbit(x) ? 3 * kPio4 : kPio4;
    else if (std::isinf(ay)) a = kPio2;
    else if (std::isinf(ax) || ay == 0) a = std::signbit(x) ? kPi : 0.0;
    else if (ax == 0) a = kPio2;
    else {
        a = ay <= ax ? atanUnit(ay / ax) : kPio2 - atanUnit(ax / ay);
        if (std::signbit(x)) a = kPi - a;
    }
    return std::signbit(y) ? -a : a;
}

double asin(double x) {
    if (!(std::fabs(x) <= 1.0)) return kNaN;
    return atan2(x, std::sqrt((1.0 - x) * (1.0 + x)));
}

double acos(double x) {
    if (!(std::fabs(x) <= 1.0)) return kNaN;
    return atan2(std::sqrt((1.0 - x) * (1.0 + x)), x);
}

double exp(double x) {
    if (std::isnan(x)) return x;
    if (x > 0x1.62e42fefa39efp+9) return kInf;  // past ln(DBL_MAX)
    if (x < -0x1.74910d52d3052p+9) return 0.0;  // under half the least subnormal
    const double k = std::round(x * kInvLn2);
    const double r = (x - k * kLn2Hi) - k * kLn2Lo;
    return std::ldexp(expKernel(r), int(k));
}

double exp2(double x) {
    if (std::isnan(x)) return x;
    if (x >= 1024.0) return kInf;
    if (x < -1080.0) return 0.0;
    const double k = std::round(x);
    return std::ldexp(expKernel((x - k) * kLn2), int(k));
}

double log(double x) {
    if (std::isnan(x) || x < 0) return kNaN;
    if (x == 0) return -kInf;
    if (std::isinf(x)) return x;
    int e = 0;
    double m = std::frexp(x, &e);
    if (m < kSqrtHalf) {
        m *= 2.0;
        --e;
    }
    // log m = 2 atanh s, s = (m - 1) / (m + 1), |s| < 0.172.
    const double s = (m - 1.0) / (m + 1.0);
    const double z = s * s;
    const double poly =
        s *
        (2.0 + z * (0x1.5555555555555p-1 +
                    z * (0x1.999999999999ap-2 +
                         z * (0x1.2492492492492p-2 +
                              z * (0x1.c71c71c71c71cp-3 +
                                   z * (0x1.745d1745d1746p-3 +
                                        z * (0x1.3b13b13b13b14p-3 +
                                             z * (0x1.1111111111111p-3 +
                                                  z * (0x1.e1e1e1e1e1e1ep-4 +
                                                       z * (0x1.af286bca1af28p-4 +
                                                            z * (0x1.8618618618618p-4 +
                                                                 z * (0x1.642c8590b2164p-4 + z * 0x1.47ae147ae147bp-4))))))))))));
    const double de = double(e);
    return de * kLn2Hi + (poly + de * kLn2Lo);
}

double pow(double x, double y) {
    if (y == 0 || x == 1) return 1.0;
    if (std::isnan(x) || std::isnan(y)) return kNaN;
    const bool oddPower = isOddInteger(y);
    if (std::isinf(y)) {
        const double ax = std::fabs(x);
        if (ax == 1) return 1.0;
        return (ax > 1) == (y > 0) ? kInf : 0.0;
    }
    double sign = 1.0;
    if (std::signbit(x)) {
        if (x != 0 && std::floor(y) != y) return kNaN;  // a negative base needs a whole power
        if (oddPower) sign = -1.0;
        x = -x;
    }
    if (x == 0) return sign * (y > 0 ? 0.0 : kInf);
    if (std::isinf(x)) return sign * (y > 0 ? kInf : 0.0);
    return sign * exp(y * log(x));
}

float sin(float x) { return float(sin(double(x))); }
float cos(float x) { return float(cos(double(x))); }
float tan(float x) { return float(tan(double(x))); }

void sincos(float radians, float& s, float& c) {
    const double x = radians;
    // No turn at all, as most things have: what the series gives for zero (its sign kept), at once.
    if (x == 0) {
        s = radians;
        c = 1;
        return;
    }
    if (!std::isfinite(x)) {
        s = c = float(kNaN);
        return;
    }
    const Reduced red = reduce(std::fabs(x));
    const double ks = sinKernel(red.r), kc = cosKernel(red.r);
    double sv = 0, cv = 0;
    switch (red.quadrant) {
        case 0:
            sv = ks;
            cv = kc;
            break;
        case 1:
            sv = kc;
            cv = -ks;
            break;
        case 2:
            sv = -ks;
            cv = -kc;
            break;
        default:
            sv = -kc;
            cv = ks;
            break;
    }
    s = float(std::signbit(x) ? -sv : sv);
    c = float(cv);
}
float asin(float x) { return float(asin(double(x))); }
float acos(float x) { return float(acos(double(x))); }
float atan(float x) { return float(atan(double(x))); }
float atan2(float y, float x) { return float(atan2(double(y), double(x))); }
float exp(float x) { return float(exp(double(x))); }
float exp2(float x) { return float(exp2(double(x))); }
float log(float x) { return float(log(double(x))); }
float pow(float x, float y) { return float(pow(double(x), double(y))); }

float hypot(float x, float y) {
    if (std::isinf(x) || std::isinf(y)) return std::numeric_limits<float>::infinity();
    const double dx = x, dy = y;  // the squares of floats are exact in double
    return float(std::sqrt(dx * dx + dy * dy));
}

}  // namespace eng::math
