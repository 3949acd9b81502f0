#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "src/art/ArtPaths.h"
#include "src/art/ColorShapeArt.h"

namespace {

using eng::Vec2;

bool inside(Vec2 a, Vec2 b, Vec2 c, Vec2 p) {
    return eng::cross(b - a, p - a) >= 0 && eng::cross(c - b, p - b) >= 0 && eng::cross(a - c, p - c) >= 0;
}

// The dark core of a mark, drawn once on a fine grid over its box: what a player tells the marks
// apart by.
struct Core {
    static constexpr int kFine = 101;  // odd, so its cells lie mirror-symmetric about the up axis
    std::vector<bool> dark = std::vector<bool>(size_t(kFine * kFine), false);

    explicit Core(const eng::VectorShape& s) {
        for (int y = 0; y < kFine; ++y)
            for (int x = 0; x < kFine; ++x) {
                Vec2 p{(x + 0.5f) / kFine - 0.5f, (y + 0.5f) / kFine - 0.5f};
                // Painter's order: the last triangle over the point is what shows.
                float shown = -1;
                for (size_t i = 0; i + 2 < s.triangles.size(); i += 3)
                    if (inside(s.triangles[i].pos, s.triangles[i + 1].pos, s.triangles[i + 2].pos, p))
                        shown = s.triangles[i].color.r;
                dark[size_t(y * kFine + x)] = shown >= 0 && shown < 0.5f;
            }
    }
    bool at(Vec2 p) const {
        int x = int(std::floor((p.x + 0.5f) * kFine)), y = int(std::floor((p.y + 0.5f) * kFine));
        return x >= 0 && y >= 0 && x < kFine && y < kFine && dark[size_t(y * kFine + x)];
    }
    // On an n by n grid, turned by deg and mirrored across its up axis when asked.
    std::vector<bool> sample(int n, float deg = 0, bool mirror = false) const {
        std::vector<bool> out(size_t(n * n));
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                Vec2 p = eng::rotate({(x + 0.5f) / n - 0.5f, (y + 0.5f) / n - 0.5f}, -deg);
                if (mirror) p.x = -p.x;
                out[size_t(y * n + x)] = at(p);
            }
        return out;
    }
};

float overlap(const std::vector<bool>& a, const std::vector<bool>& b) {
    int both = 0, any = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        both += a[i] && b[i];
        any += a[i] || b[i];
    }
    return any ? float(both) / float(any) : 1.0f;
}

}  // namespace

// Every mark has its own name and a dark core inside a white rim; it reads the same mirrored (a
// tapped ball is mirrored), and no mark turned by any angle passes for another one.
TEST(Art_ColorShapes, EachSlotHasAShapeNoOtherTurnedOneMatches) {
    constexpr int kGrid = 48;
    std::set<std::string> names;
    std::vector<Core> cores;
    for (int slot = 0; slot < art::kColorShapeCount; ++slot) {
        SCOPED_TRACE(testing::Message() << "slot " << slot);
        names.insert(std::string(art::colorShapeName(slot)));
        auto s = art::makeColorShape(slot);
        ASSERT_FALSE(s.triangles.empty());
        Core c(s);
        int dark = 0;
        for (bool b : c.sample(kGrid)) dark += b;
        EXPECT_GT(dark, kGrid * kGrid / 12) << "a core big enough to read";
        EXPECT_GT(overlap(c.sample(kGrid), c.sample(kGrid, 0, true)), 0.95f) << "mirror-symmetric";
        cores.push_back(std::move(c));
    }
    EXPECT_EQ(names.size(), size_t(art::kColorShapeCount));
    EXPECT_EQ(names.count("none"), 0u);
    EXPECT_EQ(art::colorShapeName(-1), "none");
    EXPECT_EQ(art::colorShapeName(art::kColorShapeCount), "none");
    EXPECT_TRUE(art::makeColorShape(art::kColorShapeCount).triangles.empty());

    for (int a = 0; a < art::kColorShapeCount; ++a)
        for (int b = 0; b < art::kColorShapeCount; ++b) {
            if (a == b) continue;
            const auto still = cores[size_t(a)].sample(kGrid);
            float best = 0;
            for (int deg = 0; deg < 360; deg += 5)
                best = std::max(best, overlap(still, cores[size_t(b)].sample(kGrid, float(deg))));
            EXPECT_LT(best, 0.8f) << art::colorShapeName(a) << " against " << art::colorShapeName(b) << " turned";
        }
}

TEST(Art_ColorShapes, PathsFollowTheNames) {
    EXPECT_EQ(art::paths::colorShape(0), "Marks/circle");
    EXPECT_EQ(art::paths::colorShape(4), "Marks/star");
    eng::SpriteLibrary lib;
    art::addColorShapeArt(lib);
    for (int slot = 0; slot < art::kColorShapeCount; ++slot) EXPECT_NE(lib.find(art::paths::colorShape(slot)), nullptr) << slot;
}
