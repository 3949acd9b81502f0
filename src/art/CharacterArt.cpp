/*
 * Draws the playable characters and a few effect pictures as triangles in white and greys, so that
 * a tint at drawing time gives them their colour. Each draw function fills a ShapeBuilder with
 * coordinates around the origin, and later shapes cover earlier ones, so the order of calls
 * matters. The table kCharacters ties names to draw functions; both the name list and the
 * registration walk it, which keeps the two in step.
 */
#include "src/art/CharacterArt.h"

#include <cmath>
#include <functional>

#include "engine/core/DetMath.h"
#include "src/art/ArtPaths.h"
#include "src/art/ShapeBuilder.h"

namespace art {

using eng::Color;
using eng::Vec2;

namespace {

// The tint is multiplied in: white shows it in full and a grey of 0.86 darkens it, so a channel of
// 200 becomes 172.
constexpr Color kWhite = Color::white();
constexpr Color kShade = grey(0.86f);   // the shaded half of a two-tone face
constexpr Color kShade2 = grey(0.74f);  // a second, deeper facet
constexpr Color kInk = grey(0.2f);      // eyes and windows
// The declared size of most pictures here. Their outlines keep within half a unit of the origin.
const Vec2 kUnit{1, 1};

// Pointing +y, split in a lit and a shaded half like a folded paper arrow.
void drawArrow(ShapeBuilder& b) {
    const Vec2 tip{0, 0.47f}, left{-0.42f, 0.0f}, right{0.42f, 0.0f};
    const Vec2 notchL{-0.15f, 0.0f}, notchR{0.15f, 0.0f};
    const Vec2 baseL{-0.15f, -0.44f}, baseR{0.15f, -0.44f};
    // Lit half.
    b.triangle(tip, left, {0, 0}, kWhite);
    b.quad(notchL, {0, 0}, {0, -0.44f}, baseL, kWhite);
    // Shaded half.
    b.triangle(tip, {0, 0}, right, kShade);
    b.quad({0, 0}, notchR, baseR, {0, -0.44f}, kShade);
}

// The white disc sits up and to the left of the shaded one, leaving a crescent at the lower right.
// The shift is about 0.0495 long, and 0.41 + 0.0495 still falls just inside 0.46; a larger shift
// would push the white over the rim.
void drawOrb(ShapeBuilder& b) {
    b.disc({0, 0}, 0.46f, kShade);
    b.disc({-0.035f, 0.035f}, 0.41f, kWhite);
    // A small shine band.
    b.arcStroke({-0.035f, 0.035f}, 0.29f, 0.05f, 105, 50, kShade, true, 12);
}

void drawStar(ShapeBuilder& b) {
    // Faceted: each point split into a lit and a shaded half.
    const int points = 5;
    const float outer = 0.5f, inner = 0.22f;
    const float step = 180.0f / points;
    const Vec2 c{0, -0.02f};
    // Ten triangles of 36 degrees, with tips at even steps and notches at odd ones. The first runs
    // from the top tip at 90 degrees to the notch at 126, and the last comes back to the tip at
    // 450, which closes the star.
    for (int i = 0; i < 2 * points; ++i) {
        float a0 = 90 + step * i, a1 = a0 + step;
        float r0 = (i % 2 == 0) ? outer : inner, r1 = (i % 2 == 0) ? inner : outer;
        b.triangle(c, polar(c, r0, a0), polar(c, r1, a1), (i % 2 == 0) ? kShade : kWhite);
    }
}

void drawHeart(ShapeBuilder& b) {
    const int n = 64;
    const Vec2 c{0, 0.02f};
    const float s = 0.027f;
    // The well-known heart curve, scaled to fit the box. It starts in the notch at y = 5 * 0.027 +
    // 0.06 = 0.195, and halfway round reaches the bottom point at -17 * 0.027 + 0.06 = -0.399.
    auto at = [&](int i) {
        float t = 2 * eng::kPi * i / n;
        float x = 16 * eng::math::pow(eng::math::sin(t), 3.0f);
        float y = 13 * eng::math::cos(t) - 5 * eng::math::cos(2 * t) - 2 * eng::math::cos(3 * t) - eng::math::cos(4 * t);
        return Vec2{x * s, y * s + 0.06f};
    };
    for (int i = 0; i < n; ++i) {
        Vec2 p0 = at(i), p1 = at(i + 1);
        // The sum of the two x values tells which side of the middle the slice is on; the right
        // side is shaded.
        b.triangle(c, p0, p1, (p0.x + p1.x) > 0 ? kShade : kWhite);
    }
}

void drawDiamond(ShapeBuilder& b) {
    // The facets share these corner points, so moving one reshapes its neighbours without opening
    // a gap.
    const Vec2 l{-0.46f, 0.12f}, r{0.46f, 0.12f}, tl{-0.24f, 0.38f}, tr{0.24f, 0.38f};
    const Vec2 bottom{0, -0.46f}, ml{-0.16f, 0.12f}, mr{0.16f, 0.12f}, top{0, 0.38f};
    // Crown.
    b.triangle(l, tl, ml, grey(0.93f));
    b.triangle(tl, top, ml, kWhite);
    b.triangle(ml, top, mr, grey(0.96f));
    b.triangle(top, tr, mr, kWhite);
    b.triangle(mr, tr, r, kShade);
    // Pavilion.
    b.triangle(l, ml, bottom, kWhite);
    b.triangle(ml, mr, bottom, kShade);
    b.triangle(mr, r, bottom, kShade2);
}

void drawRocket(ShapeBuilder& b) {
    // Flame first, fins next, the body over them.
    b.triangle({-0.1f, -0.3f}, {0.1f, -0.3f}, {0, -0.5f}, kShade);
    b.polygon({{-0.17f, -0.05f}, {-0.36f, -0.3f}, {-0.34f, -0.38f}, {-0.14f, -0.28f}}, kWhite);
    b.polygon({{0.17f, -0.05f}, {0.14f, -0.28f}, {0.34f, -0.38f}, {0.36f, -0.3f}}, kShade2);
    b.ellipse({0, 0.02f}, 0.19f, 0.44f, 0, kWhite, 40);
    // Shaded side of the body.
    std::vector<Vec2> side;
    // Traces the right edge of the body from bottom to top with the same centre and radii as the
    // ellipse above. Change them together, or the shade will leave the outline.
    for (int i = 0; i <= 20; ++i) {
        float a = -90 + 180.0f * i / 20;
        side.push_back({0.19f * eng::math::cos(a * eng::kDeg2Rad), 0.02f + 0.44f * eng::math::sin(a * eng::kDeg2Rad)});
    }
    for (size_t i = 0; i + 1 < side.size(); ++i) b.triangle({0.0f, 0.02f}, side[i], side[i + 1], kShade);
    // The window comes after the shaded side, which would otherwise cover half of it.
    b.disc({0, 0.1f}, 0.1f, grey(0.78f), 28);
    b.disc({0, 0.1f}, 0.066f, kInk, 24);
    b.rect({0, -0.24f}, 0.22f, 0.05f, kShade2);
}

void drawDonut(ShapeBuilder& b) {
    b.annulus({0, 0}, 0.14f, 0.47f, 0, 360, kShade, 48);
    // Icing with a wavy rim over the dough.
    const int n = 56;
    const Vec2 c{-0.01f, 0.02f};
    for (int i = 0; i < n; ++i) {
        float a0 = 360.0f * i / n, a1 = 360.0f * (i + 1) / n;
        // The icing's rim swings between 0.37 and 0.43, seven waves to a turn. A whole number of
        // waves makes the end meet the start, and 56 slices give eight to a wave.
        float w0 = 0.4f + 0.03f * eng::math::sin(a0 * 7 * eng::kDeg2Rad);
        float w1 = 0.4f + 0.03f * eng::math::sin(a1 * 7 * eng::kDeg2Rad);
        b.quad(polar(c, 0.18f, a0), polar(c, w0, a0), polar(c, w1, a1), polar(c, 0.18f, a1), kWhite);
    }
    // The first number is the angle around the ring, the second how far the sprinkle turns from
    // pointing outwards. {20, 30} sits at 20 degrees and points at 50.
    const float sprinkles[][2] = {{20, 30}, {70, -40}, {115, 10}, {160, 60}, {205, -20}, {250, 45}, {295, -60}, {340, 15}};
    for (int i = 0; i < 8; ++i) {
        Vec2 p = polar(c, (i % 2) ? 0.33f : 0.27f, sprinkles[i][0]);
        Vec2 d = polar({0, 0}, 0.035f, sprinkles[i][0] + sprinkles[i][1]);
        b.line(p - d, p + d, 0.03f, (i % 2) ? kShade2 : grey(0.6f));
    }
}

void drawFish(ShapeBuilder& b) {
    // Seen from above, swimming up.
    b.triangle({0, -0.16f}, {-0.26f, -0.48f}, {0, -0.38f}, kShade);
    b.triangle({0, -0.16f}, {0, -0.38f}, {0.26f, -0.48f}, kShade2);
    b.ellipse({-0.2f, 0.02f}, 0.16f, 0.07f, 35, kShade, 24);
    b.ellipse({0.2f, 0.02f}, 0.16f, 0.07f, -35, kShade, 24);
    // Drawn over the tail and the fins, so their inner ends disappear under the body.
    b.ellipse({0, 0.08f}, 0.22f, 0.38f, 0, kWhite, 40);
    b.line({0, 0.02f}, {0, -0.18f}, 0.05f, grey(0.9f));
    b.arcStroke({0, 0.42f}, 0.32f, 0.035f, 238, 64, grey(0.9f), true, 12);
    b.disc({-0.09f, 0.25f}, 0.045f, kInk, 16);
    b.disc({0.09f, 0.25f}, 0.045f, kInk, 16);
}

void drawGhost(ShapeBuilder& b) {
    const Vec2 c{0, 0.1f};
    const float r = 0.38f;
    b.pie(c, r, 0, 180, kWhite, 24);
    // Spans from y = 0.1, the flat side of the head, down to -0.32, where the hem begins. Moving
    // one part means moving the others.
    b.rect({0, -0.11f}, 2 * r, 0.42f, kWhite);
    // Wavy hem.
    for (int i = 0; i < 3; ++i) {
        // Three half discs of radius r / 3 fill the width exactly: their centres are at about
        // -0.253, 0 and 0.253, and the outer ones end at the body's sides.
        float x = -r + r / 3 + i * (2 * r / 3);
        b.pie({x, -0.32f}, r / 3, 180, 180, kWhite, 12);
    }
    b.ellipse({-0.13f, 0.12f}, 0.06f, 0.085f, 0, kInk, 20);
    b.ellipse({0.13f, 0.12f}, 0.06f, 0.085f, 0, kInk, 20);
    b.disc({-0.24f, -0.02f}, 0.05f, kShade, 14);
    b.disc({0.24f, -0.02f}, 0.05f, kShade, 14);
}

void drawKitty(ShapeBuilder& b) {
    const Vec2 c{0, -0.05f};
    b.triangle({-0.38f, 0.08f}, {-0.34f, 0.47f}, {-0.08f, 0.28f}, kWhite);
    // The mirrored ear swaps its last two points, which keeps the winding of the left one.
    b.triangle({0.38f, 0.08f}, {0.08f, 0.28f}, {0.34f, 0.47f}, kWhite);
    b.triangle({-0.3f, 0.18f}, {-0.3f, 0.38f}, {-0.15f, 0.26f}, kShade2);
    b.triangle({0.3f, 0.18f}, {0.15f, 0.26f}, {0.3f, 0.38f}, kShade2);
    // The head covers the lower ends of the ears, so it must follow them.
    b.ellipse(c, 0.42f, 0.36f, 0, kWhite, 48);
    b.ellipse({0, -0.17f}, 0.17f, 0.1f, 0, grey(0.93f), 24);
    b.ellipse({-0.15f, 0.0f}, 0.055f, 0.075f, 0, kInk, 18);
    b.ellipse({0.15f, 0.0f}, 0.055f, 0.075f, 0, kInk, 18);
    b.triangle({-0.045f, -0.1f}, {0.045f, -0.1f}, {0, -0.15f}, grey(0.55f));
    b.line({-0.42f, -0.12f}, {-0.22f, -0.1f}, 0.022f, kShade2);
    b.line({-0.42f, -0.2f}, {-0.22f, -0.15f}, 0.022f, kShade2);
    b.line({0.42f, -0.12f}, {0.22f, -0.1f}, 0.022f, kShade2);
    b.line({0.42f, -0.2f}, {0.22f, -0.15f}, 0.022f, kShade2);
}

void drawPlanet(ShapeBuilder& b) {
    const float tilt = -22;
    const float rx = 0.5f, ry = 0.13f, w = 0.06f;
    // Draws part of the tilted ring in 24 pieces. In p(), k = 0 is the outer edge and k = 1 the
    // inner one; the width shrinks to 0.4 of itself vertically, to match the flat view.
    auto ringHalf = [&](float from, float to, Color col) {
        const int n = 24;
        for (int i = 0; i < n; ++i) {
            float a0 = (from + (to - from) * i / n) * eng::kDeg2Rad;
            float a1 = (from + (to - from) * (i + 1) / n) * eng::kDeg2Rad;
            auto p = [&](float a, float k) {
                return eng::rotate({(rx - w * k) * eng::math::cos(a), (ry - w * 0.4f * k) * eng::math::sin(a)}, tilt);
            };
            b.quad(p(a0, 1), p(a0, 0), p(a1, 0), p(a1, 1), col);
        }
    };
    ringHalf(0, 180, kShade2);  // behind the planet
    b.disc({0, 0}, 0.31f, kWhite, 44);
    b.pie({0, 0}, 0.31f, -70, 140, kShade, 20);
    // Covers most of the shaded slice and leaves a crescent on the right.
    b.disc({-0.03f, 0.02f}, 0.27f, kWhite, 36);
    ringHalf(180, 360, grey(0.8f));  // in front
}

void drawFlower(ShapeBuilder& b) {
    const int petals = 6;
    for (int i = 0; i < petals; ++i) {
        float a = 90 + 360.0f / petals * i;
        // An ellipse's long radius points up when it is not turned, so a petal at angle a turns by
        // a - 90 to point outwards. It reaches 0.27 + 0.22 = 0.49.
        b.ellipse(polar({0, 0}, 0.27f, a), 0.13f, 0.22f, a - 90, i % 2 ? kShade : kWhite, 28);
    }
    b.disc({0, 0}, 0.16f, grey(0.7f), 32);
    b.disc({-0.03f, 0.03f}, 0.1f, grey(0.8f), 24);
}

void drawShuriken(ShapeBuilder& b) {
    const int blades = 4;
    for (int i = 0; i < blades; ++i) {
        float a = 90 + 90.0f * i;
        Vec2 tip = polar({0, 0}, 0.5f, a);
        Vec2 side0 = polar({0, 0}, 0.17f, a - 45);
        // Lies at the same point as side0 of the next blade, a quarter turn on, so the blades join
        // without gaps.
        Vec2 side1 = polar({0, 0}, 0.17f, a + 45);
        b.triangle({0, 0}, side0, tip, kShade);
        b.triangle({0, 0}, tip, side1, kWhite);
    }
    b.disc({0, 0}, 0.08f, grey(0.62f), 20);
}

// The outline is concave, so it is given as triangles. The white and shaded halves meet on the
// edge between (-0.02, -0.04) and (0.08, 0.08).
void drawBolt(ShapeBuilder& b) {
    b.polygon({{0.1f, 0.5f}, {-0.3f, -0.04f}, {-0.02f, -0.04f}}, kWhite);
    b.polygon({{0.1f, 0.5f}, {-0.02f, -0.04f}, {0.08f, 0.08f}}, kWhite);
    b.polygon({{-0.1f, -0.5f}, {0.08f, 0.08f}, {0.3f, 0.08f}}, kShade);
    b.polygon({{-0.1f, -0.5f}, {-0.02f, -0.04f}, {0.08f, 0.08f}}, kShade);
}

// The name becomes both the end of the resource path and the shape's own name.
struct CharacterDef {
    const char* name;
    void (*draw)(ShapeBuilder&);
};

// The first is the arrow that the tutorial talks about.
const CharacterDef kCharacters[] = {
    {"Arrow", drawArrow},   {"Orb", drawOrb},       {"Star", drawStar},         {"Heart", drawHeart}, {"Diamond", drawDiamond},
    {"Rocket", drawRocket}, {"Donut", drawDonut},   {"Fish", drawFish},         {"Ghost", drawGhost}, {"Kitty", drawKitty},
    {"Planet", drawPlanet}, {"Flower", drawFlower}, {"Shuriken", drawShuriken}, {"Bolt", drawBolt},
};

}  // namespace

// Names in table order, gathered once on the first call.
const std::vector<std::string>& characterArtNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const auto& c : kCharacters) v.emplace_back(c.name);
        return v;
    }();
    return names;
}

void addCharacterArt(eng::SpriteLibrary& lib) {
    for (const auto& c : kCharacters) {
        // A fresh builder for each character, so that one does not carry the triangles of the
        // last.
        ShapeBuilder b;
        c.draw(b);
        std::string path = paths::character(c.name);
        lib.add(path, b.build(c.name, kUnit));
    }
}

// Registers the pictures that are not characters and so stay out of the name list.
void addCharacterExtras(eng::SpriteLibrary& lib) {
    {
        // A clock hand: hub at the pivot, a tapered blade, a round tip that meets the ring.
        ShapeBuilder b;
        b.polygon({{-0.09f, 0}, {0.09f, 0}, {0.035f, 1.05f}, {-0.035f, 1.05f}}, kWhite);
        b.polygon({{0, 0}, {0.09f, 0}, {0.035f, 1.05f}, {0, 1.05f}}, kShade);
        b.disc({0, 1.08f}, 0.09f, kWhite, 20);
        b.line({0, 0}, {0, -0.22f}, 0.1f, kShade);
        b.disc({0, 0}, 0.17f, kWhite, 32);
        b.disc({0, 0}, 0.07f, grey(0.6f), 20);
        // The hand turns about the origin and its round tip reaches 1.08 + 0.09 = 1.17, so the box
        // is 2.4 wide rather than one unit.
        lib.add(paths::kTikTokHand, b.build("Hand", {2.4f, 2.4f}));
    }
    {
        // Shards flying out; the animator scales and fades it.
        ShapeBuilder b;
        const int shards = 10;
        for (int i = 0; i < shards; ++i) {
            float a = 360.0f / shards * i + 9;
            float r = (i % 2 == 0) ? 0.36f : 0.28f;
            Vec2 p = polar({0, 0}, r, a);
            float s = (i % 2 == 0) ? 0.075f : 0.055f;
            // A triangle with its long corner pointing away from the centre. The larger shards
            // reach 0.36 + 0.075 * 1.6 = 0.48, inside the box.
            b.polygon({polar(p, s * 1.6f, a), polar(p, s, a + 120), polar(p, s, a + 240)}, (i % 3 == 0) ? kShade : kWhite);
        }
        for (int i = 0; i < 6; ++i) b.disc(polar({0, 0}, 0.45f, 30.0f + 60 * i), 0.035f, kWhite, 12);
        b.annulus({0, 0}, 0.14f, 0.19f, 0, 360, kWhite, 40);
        lib.add(paths::kDeathBurst, b.build("DeathBurst", kUnit));
    }
    {
        ShapeBuilder b;
        // A nearly solid rim and a faint band inside it, which meet at 0.43 without overlapping;
        // an overlap would show as a brighter line.
        b.annulus({0, 0}, 0.43f, 0.5f, 0, 360, withAlpha(kWhite, 0.9f), 48);
        b.annulus({0, 0}, 0.36f, 0.43f, 0, 360, withAlpha(kWhite, 0.25f), 48);
        lib.add(paths::kShield, b.build("Shield", kUnit));
    }
    {
        ShapeBuilder b;
        // Plain white and as wide as the box, so the scale is the dot's diameter and the tint its
        // exact colour.
        b.disc({0, 0}, 0.5f, kWhite, 32);
        lib.add(paths::kTrailDot, b.build("TrailDot", kUnit));
    }
}

}  // namespace art
