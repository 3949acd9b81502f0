/*
 * Checks the pictures that art::registerGameArt puts into a sprite library, then the shape makers
 * and the builder called directly. The library tests walk or look up a freshly filled library and
 * check geometry, sizes, names and paths. The escape shape tests hold separate descriptions of one
 * obstacle against each other: its solid parts, its trigger zones, its listed gaps and its reach.
 * The last tests compare areas with the exact formulas and check how the builder treats winding
 * and flat triangles.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "src/art/ArtPaths.h"
#include "src/art/BasicShapes.h"
#include "src/art/EscapeShapeArt.h"
#include "src/art/GameArt.h"
#include "src/art/ShapeBuilder.h"
#include "tests/unit/art/ArtTestUtil.h"

using namespace arttest;
using eng::Vec2;

namespace {

// gtest builds a new fixture for each TEST_F, so every library test registers the art into an
// empty library of its own.
class Art_Library : public testing::Test {
protected:
    void SetUp() override { art::registerGameArt(lib); }
    eng::SpriteLibrary lib;
};

bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
// NaN fails both comparisons, so it is rejected here as well as values outside 0 to 1.
bool unit(float c) { return c >= 0 && c <= 1; }

}  // namespace

TEST_F(Art_Library, EveryPictureIsWellFormed) {
    // With an empty library the callback below would never run and the test would pass without
    // checking a thing.
    ASSERT_GT(lib.size(), 0u);
    lib.forEach([](const std::string& path, const eng::VectorShape& s) {
        SCOPED_TRACE(path);
        // A failed ASSERT inside the lambda returns from this call only, so the pictures after it
        // are still checked.
        ASSERT_FALSE(s.triangles.empty());
        ASSERT_EQ(s.triangles.size() % 3, 0u);
        ASSERT_TRUE(finite(s.size));
        ASSERT_GT(s.size.x, 0);
        ASSERT_GT(s.size.y, 0);
        // A widget fits the picture by its size, so nothing may stick out of it.
        float slackX = s.size.x * 1e-3f, slackY = s.size.y * 1e-3f;
        for (size_t i = 0; i < s.triangles.size(); i += 3) {
            const auto& a = s.triangles[i];
            const auto& b = s.triangles[i + 1];
            const auto& c = s.triangles[i + 2];
            for (const auto* v : {&a, &b, &c}) {
                ASSERT_TRUE(finite(v->pos));
                // Positions are measured from the picture's centre: at a width of 640, x may reach
                // 320 plus a slack of 0.64 on either side.
                EXPECT_LE(std::fabs(v->pos.x), s.size.x / 2 + slackX) << "vertex " << i;
                EXPECT_LE(std::fabs(v->pos.y), s.size.y / 2 + slackY) << "vertex " << i;
                EXPECT_TRUE(unit(v->color.r) && unit(v->color.g) && unit(v->color.b) && unit(v->color.a));
            }
            // Counter-clockwise with real area.
            Vec2 ab = b.pos - a.pos, ac = c.pos - a.pos, bc = c.pos - b.pos;
            // The sum of the squared sides makes the limit independent of size, so a 640-unit
            // background and a 1-unit icon are judged alike. An equilateral triangle of side 1 has
            // cross 0.87 and scale 3, far above the limit; a sliver comes close to zero.
            float scale = eng::dot(ab, ab) + eng::dot(ac, ac) + eng::dot(bc, bc);
            EXPECT_GT(eng::cross(ab, ac), 1e-6f * scale) << "triangle " << i / 3;
        }
        for (const auto& part : s.convexParts) EXPECT_TRUE(isConvexCcw(part));
    });
}

TEST_F(Art_Library, TriangleCountsStayModest) {
    size_t total = 0;
    lib.forEach([&](const std::string& path, const eng::VectorShape& s) {
        // Vertices are stored three to a triangle, hence the division. One limit holds for each
        // picture and the one below for the whole library.
        EXPECT_LE(s.triangles.size() / 3, 1200u) << path;
        total += s.triangles.size() / 3;
    });
    EXPECT_LT(total, 30000u);
}

TEST_F(Art_Library, CharactersAreListedWithTheArrowFirst) {
    const auto& names = art::characterNames();
    // Must stop the test when it fails, since front() on an empty vector is undefined.
    ASSERT_GE(names.size(), 10u);
    EXPECT_EQ(names.front(), "Arrow");
    std::set<std::string> unique(names.begin(), names.end());
    // The set drops repeats, so equal sizes mean that no name is listed twice.
    EXPECT_EQ(unique.size(), names.size());
    for (const auto& n : names) {
        const auto* s = lib.find("CharSprites/Chars_General/" + n);
        ASSERT_NE(s, nullptr) << n;
        EXPECT_EQ(s->size, Vec2(1, 1)) << n;
    }
    EXPECT_NE(lib.find("CharSprites/Chars_General/Arrow"), nullptr);
}

TEST_F(Art_Library, EveryPathTheGameUsesExists) {
    // Paths are gathered first and looked up in one loop with EXPECT, so a single run names every
    // missing picture of the list.
    std::vector<std::string> paths = {
        art::paths::kTikTokHand, art::paths::kDeathBurst,    art::paths::kShield,
        art::paths::kTrailDot,   art::paths::kBackgroundDay, art::paths::kBackgroundNight,
        art::paths::kLogoText,   art::paths::kLogoGear1,     art::paths::kLogoGear2,
    };
    for (int slots : {4, 5, 6})
        for (int k = 1; k <= slots; ++k) paths.push_back(art::paths::ringPiece(slots, k));
    for (int k = 1; k <= 6; ++k) {
        paths.push_back(art::paths::rainbowPiece(k, false));
        paths.push_back(art::paths::rainbowPiece(k, true));
        paths.push_back("Rainbow6Sides/R_0" + std::to_string(k));
    }
    for (int k = 0; k < art::kEscapeShapeKinds; ++k) paths.push_back(art::paths::escapeShape(k));
    for (const auto& n : art::paths::uiNames()) paths.push_back(art::paths::ui(n));
    for (const auto& p : paths) EXPECT_NE(lib.find(p), nullptr) << p;

    // The buttons of the menus and panels.
    const char* icons[] = {"Shop",     "Modes",       "Leaderboards", "Achievements", "Share", "Settings", "MusicOn",
                           "MusicOff", "EffectsOn",   "EffectsOff",   "Gift",         "Lock",  "Coin",     "Day",
                           "Night",    "NormalSpeed", "FastSpeed",    "Close",        "Play",  "Pause",    "Video",
                           "Rate",     "Like",        "Back",         "Check"};
    for (const char* name : icons) {
        const auto* s = lib.find(std::string("Icons/") + name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_EQ(s->size, Vec2(1, 1)) << name;
    }
    for (const auto& n : art::paths::iconNames()) EXPECT_NE(lib.find(art::paths::icon(n)), nullptr) << n;

    EXPECT_EQ(lib.find(art::paths::kBackgroundDay)->size, Vec2(640, 960));
    EXPECT_EQ(lib.find(art::paths::kBackgroundNight)->size, Vec2(640, 960));
    // Gives the lookups above their meaning: if find answered an unknown path with a substitute
    // picture, the checks against nullptr would prove nothing.
    EXPECT_EQ(lib.find("CharSprites/Chars_General/NoSuchCharacter"), nullptr);
}

TEST(Art_EscapeShapes, WallsAreSolidAndGapsAreTriggers) {
    for (int kind = 0; kind < art::kEscapeShapeKinds; ++kind) {
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        auto s = art::makeEscapeShape(kind);
        ASSERT_FALSE(s.convexParts.empty());
        // The drawn triangles and the solid parts must cover the same area, so that what is seen
        // and what is solid agree. The lambda adds up the parts.
        EXPECT_NEAR(
            trianglesArea(s),
            [&] {
                float a = 0;
                for (const auto& p : s.convexParts) a += polygonArea(p);
                return a;
            }(),
            1e-3f * trianglesArea(s));
        auto zones = art::escapeShapeTriggers(kind);
        ASSERT_FALSE(zones.empty());
        for (const auto& z : zones) {
            EXPECT_TRUE(isConvexCcw(z));
            // The middle of a gap is free of wall, so the ball can pass there.
            Vec2 c{0, 0};
            // The average of a convex polygon's corners lies inside it, which makes it a fair
            // sample of the gap.
            for (const auto& p : z) c = c + p;
            c = c * (1.0f / z.size());
            EXPECT_EQ(partsContaining(s, c), 0);
        }
    }
    // Kinds past the last use the last, as the spawner does.
    EXPECT_EQ(art::makeEscapeShape(9).triangles.size(), art::makeEscapeShape(5).triangles.size());
}

// Round every kind: where its openings say there is a gap, a ray from the centre meets a trigger
// zone and no wall; everywhere else a wall and no trigger. So the walls and the zones close the
// band, and the openings are where the ball may pass.
TEST(Art_EscapeShapes, OpeningsAreTheTriggerZonesAndCloseTheBand) {
    for (int kind = 0; kind < art::kEscapeShapeKinds; ++kind) {
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        const auto s = art::makeEscapeShape(kind);
        const auto zones = art::escapeShapeTriggers(kind);
        const auto gaps = art::escapeShapeGaps(kind);
        ASSERT_FALSE(gaps.empty());
        float reach = 0;
        // The farthest wall corner from the centre; it checks escapeShapeReach and also ends the
        // rays below.
        for (const auto& part : s.convexParts)
            for (const auto& v : part) reach = std::max(reach, v.length());
        EXPECT_NEAR(art::escapeShapeReach(kind), reach, 1e-3f);
        // 720 rays, from 0.25 to 359.75 degrees in half-degree steps.
        for (float a = 0.25f; a < 360; a += 0.5f) {
            float inGap = -1;  // degrees inside the nearest opening's edge; negative: outside
            for (const auto& g : gaps) {
                // Degrees past the start of the gap, going counter-clockwise; the 720 keeps fmod's
                // argument positive. A gap from 350 with a sweep of 20 and a ray at 5.25 give
                // 375.25, so 15.25: inside, and 4.75 from the nearer edge.
                float rel = std::fmod(a - g.startDeg + 720.0f, 360.0f);
                if (rel < g.sweepDeg) inGap = std::max(inGap, std::min(rel, g.sweepDeg - rel));
            }
            // Skips only rays barely inside an opening. A ray outside every opening keeps -1 and
            // is always tested.
            if (inGap >= 0 && inGap < 0.3f) continue;  // on an edge
            bool wall = false, zone = false;
            // Walks outwards in steps of 0.02 and remembers any hit, so a single wall sample
            // anywhere along a ray in an opening fails the test.
            for (float r = art::kEscapeInnerRadius + 0.01f; r < reach; r += 0.02f) {
                Vec2 q = polarPoint(r, a);
                wall |= partsContaining(s, q) > 0;
                for (const auto& z : zones) zone |= insideConvex(z, q);
            }
            SCOPED_TRACE(testing::Message() << "at " << a << " degrees");
            EXPECT_EQ(wall, inGap < 0);
            EXPECT_EQ(zone, inGap >= 0);
        }
    }
}

TEST(Art_BasicShapes, RoundedRectCircleAndRing) {
    const eng::Color w = eng::Color::white();
    struct RectCase {
        // In turn: an ordinary panel, a pill whose radius is half its height, square corners, and
        // a radius too large to fit.
        float w, h, r;
    } rects[] = {{560, 720, 40}, {2.6f, 1, 0.5f}, {100, 50, 0}, {100, 50, 400}};
    for (const auto& c : rects) {
        auto s = art::makeRoundedRect(c.w, c.h, c.r, w);
        // A radius is cut to half the shorter side: 400 on the 100 by 50 case becomes 25. Each
        // rounded corner loses r * r * (1 - pi / 4), the four together (4 - pi) * r * r, which
        // leaves about 4463.5 of 5000.
        float r = std::min(c.r, std::min(c.w, c.h) / 2);
        float expected = c.w * c.h - (4 - eng::kPi) * r * r;
        EXPECT_NEAR(trianglesArea(s), expected, 0.01f * expected) << c.w << "x" << c.h;
        EXPECT_EQ(s.size, Vec2(c.w, c.h));
    }
    EXPECT_TRUE(art::makeRoundedRect(0, 10, 2, w).triangles.empty());

    auto circle = art::makeCircle(0.5f, 48, w);
    EXPECT_EQ(circle.triangles.size(), 48u * 3);
    // A circle drawn with straight sides falls a little short: a regular 48-gon of radius 0.5 has
    // area 0.783 against 0.785, well within the tolerance.
    EXPECT_NEAR(trianglesArea(circle), eng::kPi * 0.25f, 0.01f);
    EXPECT_EQ(circle.size, Vec2(1, 1));

    auto ring = art::makeRing(0.5f, 0.4f, 48, w);  // radii either way round
    EXPECT_NEAR(trianglesArea(ring), eng::kPi * (0.25f - 0.16f), 0.01f);
    EXPECT_TRUE(art::makeRing(0.4f, 0.4f, 48, w).triangles.empty());
}

TEST(Art_ShapeBuilder, KeepsWindingUnderMirrorsAndDropsFlatTriangles) {
    art::ShapeBuilder b;
    // The -1 scale on x mirrors the shape, which would turn counter-clockwise corners clockwise;
    // the checks below demand that the builder turns them back, for triangles and solid parts
    // alike.
    b.setTransform(eng::Affine2::trs({1, 2}, 30, {-1, 1}));
    b.polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, eng::Color::white());
    b.triangle({0, 0}, {1, 1}, {2, 2}, eng::Color::white());  // collinear
    b.solidPart({{0, 0}, {1, 0}, {1, 1}});
    auto s = b.build("t", {8, 8});
    // The square's two triangles alone: the collinear one is dropped, and solidPart adds to
    // convexParts without drawing.
    ASSERT_EQ(s.triangles.size(), 6u);
    for (size_t i = 0; i < s.triangles.size(); i += 3)
        EXPECT_GT(eng::cross(s.triangles[i + 1].pos - s.triangles[i].pos, s.triangles[i + 2].pos - s.triangles[i].pos), 0);
    ASSERT_EQ(s.convexParts.size(), 1u);
    EXPECT_TRUE(isConvexCcw(s.convexParts[0]));
}
