#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>

#include "engine/core/Random.h"

using eng::Random;

// Replays depend on these exact draws on every platform: a change here breaks recorded runs.
TEST(Random_Determinism, SeedGivesTheSameDrawsEverywhere) {
    Random r(42);
    std::array<std::uint32_t, 4> first{};
    for (auto& v : first) v = r.nextU32();
    EXPECT_EQ(first, (std::array<std::uint32_t, 4>{3270867926u, 1795671209u, 1924641435u, 1143034755u}));
    Random again(42);
    EXPECT_EQ(again.nextU32(), first[0]);
    r.seed(42);
    EXPECT_EQ(r.nextU32(), first[0]);
    Random other(43);
    EXPECT_NE(other.nextU32(), first[0]);

    Random g(7);
    EXPECT_EQ(g.range(0, 100), 29);
    EXPECT_EQ(g.value(), 0x1.f4d594p-1f);
    auto p = Random(9).insideUnitCircle();
    EXPECT_EQ(p.x, 0x1.789bep-1f);
    EXPECT_EQ(p.y, 0x1.3fd8a8p-1f);
}

TEST(Random_Ranges, IntRangeStaysInBoundsAndCoversIt) {
    Random r(1);
    struct Case {
        int min, max;
    };
    for (Case c : {Case{0, 1}, Case{0, 6}, Case{-3, 3}, Case{INT_MIN, INT_MAX}, Case{INT_MAX - 2, INT_MAX}}) {
        for (int i = 0; i < 2000; ++i) {
            int v = r.range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
        }
    }
    // An empty or reversed range gives its min, like the engines the game was made for.
    EXPECT_EQ(r.range(5, 5), 5);
    EXPECT_EQ(r.range(5, 2), 5);

    // Six faces, 60000 throws: each near 10000 (a loose check that catches a stuck or biased draw).
    std::array<int, 6> counts{};
    for (int i = 0; i < 60000; ++i) ++counts[static_cast<std::size_t>(r.range(0, 6))];
    for (int n : counts) {
        EXPECT_GT(n, 9500);
        EXPECT_LT(n, 10500);
    }
}

TEST(Random_Ranges, FloatDrawsIncludeBothEnds) {
    Random r(3);
    for (int i = 0; i < 10000; ++i) {
        float v = r.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        float f = r.range(-2.5f, 7.0f);
        ASSERT_GE(f, -2.5f);
        ASSERT_LE(f, 7.0f);
        float back = r.range(1.0f, -1.0f);  // either order
        ASSERT_GE(back, -1.0f);
        ASSERT_LE(back, 1.0f);
        auto p = r.insideUnitCircle();
        ASSERT_LE(double(p.x) * p.x + double(p.y) * p.y, 1.0);
    }
    EXPECT_EQ(r.range(4.0f, 4.0f), 4.0f);
}
