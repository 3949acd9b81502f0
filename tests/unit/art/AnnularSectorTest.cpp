#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "src/art/RingGeometry.h"
#include "tests/unit/art/ArtTestUtil.h"

using namespace arttest;
using eng::Vec2;

namespace {

struct SectorCase {
    float inner, outer, start, sweep;
    int segments;
};

// The start and sweep after a negative sweep has been turned round.
void normalised(const SectorCase& c, float& start, float& sweep) {
    start = c.sweep < 0 ? c.start + c.sweep : c.start;
    sweep = std::fabs(c.sweep);
}

const SectorCase kCases[] = {
    {4.15f, 4.6f, 90.8f, 88.4f, 12},  // a piece of the four-slot ring
    {4.15f, 4.6f, 90.8f, 58.4f, 8},   // of the six-slot ring
    {1.0f, 2.0f, -30, 300, 40},       // most of a turn, across 0 degrees
    {0.5f, 3.0f, 200, -120, 9},       // negative sweep
    {2.0f, 1.0f, 10, 80, 6},          // radii given the wrong way round
    {1.0f, 2.0f, 0, 250, 1},          // one segment must not make a concave part
};

}  // namespace

TEST(Art_AnnularSector, PartsAreConvexAndMatchTheTriangles) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << "sector " << c.start << " " << c.sweep);
        auto s = art::makeAnnularSector(c.inner, c.outer, c.start, c.sweep, c.segments, eng::Color::white());
        ASSERT_FALSE(s.convexParts.empty());
        ASSERT_EQ(s.triangles.size(), s.convexParts.size() * 6);
        float partsArea = 0;
        for (size_t i = 0; i < s.convexParts.size(); ++i) {
            const auto& part = s.convexParts[i];
            EXPECT_TRUE(isConvexCcw(part)) << "part " << i;
            partsArea += polygonArea(part);
            // The part's two triangles use exactly its corners.
            for (size_t k = 0; k < 6; ++k) {
                Vec2 v = s.triangles[i * 6 + k].pos;
                EXPECT_TRUE(std::find(part.begin(), part.end(), v) != part.end());
            }
        }
        EXPECT_NEAR(trianglesArea(s), partsArea, 1e-4f * partsArea);
        float r1 = std::max(c.inner, c.outer);
        EXPECT_FLOAT_EQ(s.size.x, 2 * r1);
    }
}

TEST(Art_AnnularSector, UnionCoversTheSectorAndNothingElse) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << "sector " << c.start << " " << c.sweep);
        auto s = art::makeAnnularSector(c.inner, c.outer, c.start, c.sweep, c.segments, eng::Color::white());
        float start, sweep;
        normalised(c, start, sweep);
        float r0 = std::min(c.inner, c.outer), r1 = std::max(c.inner, c.outer);
        const float seg = sweep / s.convexParts.size();
        const float cosHalf = std::cos(seg * 0.5f * eng::kDeg2Rad);
        const float eps = 2e-3f * r1;
        // Each quad spans its wedge between the chord of the inner arc and the chord of the
        // outer arc: a sample's distance along the wedge's middle says where it must fall.
        for (int i = 0; i <= 40; ++i) {
            float r = r0 * 0.3f + (r1 * 1.1f - r0 * 0.3f) * i / 40;
            for (int j = 0; j <= 90; ++j) {
                float a = start + 0.05f + (sweep - 0.1f) * j / 90;
                float rel = a - start;
                int k = std::min(static_cast<int>(rel / seg), static_cast<int>(s.convexParts.size()) - 1);
                float off = rel - seg * (k + 0.5f);
                float along = r * std::cos(off * eng::kDeg2Rad);
                float edge = std::fabs(seg * 0.5f - std::fabs(off)) * eng::kDeg2Rad * r;
                if (edge < eps) continue;  // on a shared edge between two quads
                int n = partsContaining(s, polarPoint(r, a));
                if (along > r0 * cosHalf + eps && along < r1 * cosHalf - eps) {
                    EXPECT_EQ(n, 1) << r << " at " << a;
                } else if (along < r0 * cosHalf - eps || along > r1 * cosHalf + eps) {
                    EXPECT_EQ(n, 0) << r << " at " << a;
                }
            }
        }
        if (sweep < 359) {
            for (int i = 0; i <= 10; ++i) {
                float r = r0 + (r1 - r0) * i / 10;
                EXPECT_EQ(partsContaining(s, polarPoint(r, start - 0.5f)), 0);
                EXPECT_EQ(partsContaining(s, polarPoint(r, start + sweep + 0.5f)), 0);
            }
        }
    }
}

TEST(Art_AnnularSector, ZeroInnerRadiusIsAPieAndEmptyInputsDrawNothing) {
    auto pie = art::makeAnnularSector(0, 2, 0, 90, 6, eng::Color::white());
    ASSERT_EQ(pie.convexParts.size(), 6u);
    ASSERT_EQ(pie.triangles.size(), 18u);
    for (const auto& part : pie.convexParts) EXPECT_TRUE(isConvexCcw(part));
    EXPECT_EQ(partsContaining(pie, polarPoint(1, 40)), 1);
    EXPECT_EQ(partsContaining(pie, polarPoint(1, 100)), 0);
    EXPECT_NEAR(trianglesArea(pie), eng::kPi, 0.05f);

    EXPECT_TRUE(art::makeAnnularSector(1, 1, 0, 90, 6, eng::Color::white()).triangles.empty());
    EXPECT_TRUE(art::makeAnnularSector(1, 2, 0, 0, 6, eng::Color::white()).triangles.empty());
    // Too few segments are raised to one; more than a turn is one turn.
    EXPECT_EQ(art::makeAnnularSector(1, 2, 0, 90, 0, eng::Color::white()).convexParts.size(), 1u);
    auto full = art::makeAnnularSector(1, 2, 0, 720, 48, eng::Color::white());
    EXPECT_NEAR(trianglesArea(full), eng::kPi * 3, 0.05f);
}

TEST(Art_AnnularSector, CarriesTheColourOnEveryVertex) {
    const eng::Color c{0.2f, 0.4f, 0.6f, 0.8f};
    auto s = art::makeAnnularSector(1, 2, 0, 90, 4, c);
    for (const auto& v : s.triangles) EXPECT_EQ(v.color, c);
}
