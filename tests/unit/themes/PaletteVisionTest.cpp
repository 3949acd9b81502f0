/*
 * Measures how far apart colours look under normal, protan and deutan vision, and holds the game's
 * palettes to one minimum distance. Seen turns a colour into the sRGB value as perceived, Lab
 * moves that into a perceptual space, and DeltaE2000 gives the distance of a pair; ClosestPair
 * runs this chain over the pairs of a palette and keeps the smallest. The first test pins the
 * measure on chosen pairs, so that a pass in the palette test carries weight. The functions are
 * pure and share no state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "src/config/GameConfig.h"

namespace {

// Colours as players with red-green colour blindness see them (full protanopia and deuteranopia,
// Machado, Oliveira and Fernandes 2009, on linear RGB), and the CIEDE2000 difference between two
// colours as seen.
struct Vec3 {
    double x, y, z;
};

// Undoes the sRGB curve, with a straight piece near black: 0.5 becomes about 0.214. The matrices
// in Seen and Lab hold only for linear values.
double ToLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double ToSrgb(double c) {
    // The vision matrices have negative entries and entries above 1, so a mix can leave the range:
    // pure green under protan gives 1.052583 for red and -0.048116 for blue, which become 1 and 0.
    c = std::clamp(c, 0.0, 1.0);
    return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}

enum class Vision { Normal, Protan, Deutan };

Vec3 Seen(const eng::Color& c, Vision v) {
    // Each row sums to 1 within rounding, so white and greys pass through unchanged.
    static const double protan[3][3] = {
        {0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}};
    static const double deutan[3][3] = {
        {0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}};
    // Normal vision skips the conversion there and back; alpha is dropped on either path.
    if (v == Vision::Normal) return {c.r, c.g, c.b};
    const auto& m = v == Vision::Protan ? protan : deutan;
    double l[3] = {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b)};
    double o[3];
    for (int i = 0; i < 3; ++i) o[i] = ToSrgb(m[i][0] * l[0] + m[i][1] * l[1] + m[i][2] * l[2]);
    return {o[0], o[1], o[2]};
}

Vec3 Lab(const Vec3& rgb) {
    double r = ToLinear(rgb.x), g = ToLinear(rgb.y), b = ToLinear(rgb.z);
    // X and Z are divided by the white point, so white gives about 1 for X, Y and Z, hence L near
    // 100 with a and b near 0.
    double X = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    double Y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    double Z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    // The straight piece replaces the cube root where its slope grows without limit. The two meet
    // at 0.008856, both about 0.2069, and f(0) = 16/116 makes black's L exactly 0 up to rounding.
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(Y) - 16, 500 * (f(X) - f(Y)), 200 * (f(Y) - f(Z))};
}

double Deg(double r) { return r * 180 / std::numbers::pi; }
double Rad(double d) { return d * std::numbers::pi / 180; }

// Takes Lab colours, with x as L, y as a and z as b; passing RGB here would compile and give
// meaningless distances.
double DeltaE2000(const Vec3& p, const Vec3& q) {
    double C1 = std::hypot(p.y, p.z), C2 = std::hypot(q.y, q.z), Cb = (C1 + C2) / 2;
    // Stretches a for dull colours: G is 0.5 at zero chroma, about 0.146 at a mean chroma of 25,
    // and nears 0 for vivid ones.
    double G = 0.5 * (1 - std::sqrt(std::pow(Cb, 7) / (std::pow(Cb, 7) + std::pow(25.0, 7))));
    double a1 = (1 + G) * p.y, a2 = (1 + G) * q.y;
    double C1p = std::hypot(a1, p.z), C2p = std::hypot(a2, q.z);
    // atan2 gives -180 to 180; adding 360 and taking the remainder brings hues into 0 to 360, so
    // -90 becomes 270.
    double h1 = std::fmod(Deg(std::atan2(p.z, a1)) + 360, 360), h2 = std::fmod(Deg(std::atan2(q.z, a2)) + 360, 360);
    double dL = q.x - p.x, dC = C2p - C1p, dh = 0;
    // A colour without chroma has no hue, so dh stays 0 for it.
    if (C1p * C2p != 0) {
        dh = h2 - h1;
        // Takes the short way round the circle: hues 350 and 10 differ by -340, which becomes 20.
        if (dh > 180) dh -= 360;
        else if (dh < -180) dh += 360;
    }
    double dH = 2 * std::sqrt(C1p * C2p) * std::sin(Rad(dh / 2));
    double Lb = (p.x + q.x) / 2, Cbp = (C1p + C2p) / 2, hb = h1 + h2;
    // The mean hue must also lie on the short arc: 350 and 20 are more than 180 apart and sum to
    // 370, giving (370 - 360) / 2 = 5, where the plain mean 185 would be on the opposite side.
    if (C1p * C2p != 0) hb = std::abs(h1 - h2) <= 180 ? (h1 + h2) / 2 : (h1 + h2 + (h1 + h2 < 360 ? 360 : -360)) / 2;
    double T = 1 - 0.17 * std::cos(Rad(hb - 30)) + 0.24 * std::cos(Rad(2 * hb)) + 0.32 * std::cos(Rad(3 * hb + 6)) -
               0.2 * std::cos(Rad(4 * hb - 63));
    double dTheta = 30 * std::exp(-std::pow((hb - 275) / 25, 2));
    double RC = 2 * std::sqrt(std::pow(Cbp, 7) / (std::pow(Cbp, 7) + std::pow(25.0, 7)));
    double SL = 1 + 0.015 * std::pow(Lb - 50, 2) / std::sqrt(20 + std::pow(Lb - 50, 2));
    double SC = 1 + 0.045 * Cbp, SH = 1 + 0.015 * Cbp * T, RT = -std::sin(Rad(2 * dTheta)) * RC;
    return std::sqrt(std::pow(dL / SL, 2) + std::pow(dC / SC, 2) + std::pow(dH / SH, 2) + RT * (dC / SC) * (dH / SH));
}

// The closest two colours of a palette as seen with the given vision.
double ClosestPair(const std::vector<eng::Color>& palette, Vision v) {
    // With fewer than two colours this value is returned as it is and would pass kApart, which is
    // why the palette test checks the size too.
    double closest = 1e9;
    for (size_t i = 0; i < palette.size(); ++i)
        for (size_t j = i + 1; j < palette.size(); ++j)
            closest = std::min(closest, DeltaE2000(Lab(Seen(palette[i], v)), Lab(Seen(palette[j], v))));
    return closest;
}

// Takes 0xRRGGBB and gives an opaque colour: 0xE53935 has red 229 / 255, about 0.898.
eng::Color Hex(unsigned rgb) { return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, 1}; }

// Clearly apart: well beyond the difference of two colours that are merely told apart side by side.
constexpr double kApart = 12;

TEST(Themes_Vision, TheMeasureSeesWhatRedGreenBlindnessMerges) {
    struct Case {
        const char* what;
        eng::Color a, b;
        Vision v;
        bool apart;
    } cases[] = {
        {"red and green, normal vision", Hex(0xE53935), Hex(0x43A047), Vision::Normal, true},
        {"a blue and a violet-blue, deuteranopia", Hex(0x0277BD), Hex(0x5C6BC0), Vision::Deutan, false},
        {"a blue and a violet-blue, protanopia", Hex(0x0277BD), Hex(0x5C6BC0), Vision::Protan, false},
        {"red and olive green, deuteranopia", Hex(0xD0502A), Hex(0x8A8A20), Vision::Deutan, false},
        {"red and olive green, normal vision", Hex(0xD0502A), Hex(0x8A8A20), Vision::Normal, true},
        {"blue and yellow, deuteranopia", Hex(0x1E88E5), Hex(0xFFC107), Vision::Deutan, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Compares in both directions: pairs marked false must fall below the threshold, or the
        // simulation is not merging what it should.
        EXPECT_EQ(ClosestPair({c.a, c.b}, c.v) >= kApart, c.apart) << ClosestPair({c.a, c.b}, c.v);
    }
}

// Every palette the game ships, day and night, keeps its six colours clearly apart for players
// with full vision and with either red-green blindness.
TEST(Themes_Vision, EveryShippedPaletteStaysApartUnderRedGreenBlindness) {
    // Both the palettes loaded from the data directory and the built-in defaults are checked, as
    // either set could drift alone.
    std::vector<GameConfig> configs{GameConfig::Load(TWIRQS_DATA_DIR), GameConfig::Defaults()};
    for (const auto& config : configs)
        for (const auto& theme : config.themes)
            for (bool night : {false, true})
                for (Vision v : {Vision::Normal, Vision::Protan, Vision::Deutan}) {
                    SCOPED_TRACE(theme.name + (night ? " night" : " day") + " vision " + std::to_string(int(v)));
                    const auto& palette = night ? theme.night : theme.day;
                    EXPECT_EQ(palette.size(), 6u);
                    EXPECT_GE(ClosestPair(palette, v), kApart);
                }
}

}  // namespace
