/*
 * Checks how elapsed time is turned into whole steps of 1/60 s. Each advance() adds the time of
 * one present, returns the number of steps due and carries the remainder to the next call. The
 * tests cover the three ways time leaves that carry: as steps, as dropped time beyond the cap, and
 * through reset().
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/backend/FrameStepper.h"

using eng::FrameStepper;

namespace {

// Presents at a fixed rate for some seconds; returns the steps of each present.
std::vector<int> presentAt(FrameStepper& s, double hz, double seconds) {
    std::vector<int> steps;
    // Rounded, not cut off, so that a product just under a whole number does not lose a present.
    int presents = static_cast<int>(std::lround(hz * seconds));
    for (int i = 0; i < presents; ++i) steps.push_back(s.advance(1.0 / hz));
    return steps;
}

int total(const std::vector<int>& v) {
    int t = 0;
    for (int x : v) t += x;
    return t;
}

}  // namespace

TEST(Backend_FrameStepper, SixtyStepsASecondAtAnyRefreshRate) {
    struct Case {
        double hz;
        int minPerPresent, maxPerPresent;
    };
    // The limits follow from 60 / hz: at 50 Hz a present is worth 1.2 steps, so it runs one or
    // two. The slowest rate, 20 Hz, needs three steps, which stays under the cap of four, so
    // nothing may be dropped.
    const Case cases[] = {{60, 1, 1}, {144, 0, 1}, {120, 0, 1}, {75, 0, 1}, {30, 2, 2}, {50, 1, 2}, {20, 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hz);
        FrameStepper s;
        std::vector<int> steps = presentAt(s, c.hz, 10);
        // The total is exact although 1/144 has no exact binary form: rounding errors summed over
        // 1440 presents must not cost the last step.
        EXPECT_EQ(total(steps), 600);
        for (int n : steps) {
            EXPECT_GE(n, c.minPerPresent);
            EXPECT_LE(n, c.maxPerPresent);
        }
        EXPECT_DOUBLE_EQ(s.droppedSeconds(), 0);
    }
}

TEST(Backend_FrameStepper, JitteryPresentsStillAddUp) {
    FrameStepper s;
    int steps = 0;
    // Alternating short and long presents around 60 Hz, 600 of them: 10 s.
    for (int i = 0; i < 600; ++i) steps += s.advance(i % 2 ? 0.0196666666 : 0.0136666667);
    EXPECT_NEAR(steps, 600, 1);
}

TEST(Backend_FrameStepper, StallRunsAtMostTheCapAndDropsTheRest) {
    FrameStepper s;
    presentAt(s, 60, 1);
    EXPECT_EQ(s.advance(1.0), FrameStepper::kDefaultMaxSteps);
    // One second is worth 60 steps; four run and the other 56, about 0.933 s, count as dropped.
    EXPECT_NEAR(s.droppedSeconds(), 1.0 - 4.0 / 60.0, 1e-6);
    EXPECT_LT(s.carry(), FrameStepper::kStep);
    // Afterwards the game goes on at its normal pace, with no catch-up burst.
    std::vector<int> after = presentAt(s, 60, 1);
    for (int n : after) EXPECT_EQ(n, 1);
}

TEST(Backend_FrameStepper, CapIsConfigurableAndSmallLagsAreKept) {
    FrameStepper two(2);
    EXPECT_EQ(two.advance(5 * FrameStepper::kStep), 2);
    EXPECT_EQ(two.advance(0), 0);  // the lag beyond the cap is gone
    FrameStepper four;
    EXPECT_EQ(four.advance(3.5 * FrameStepper::kStep), 3);  // under the cap: nothing dropped
    EXPECT_NEAR(four.untilNextStep(), 0.5 * FrameStepper::kStep, 1e-9);
    EXPECT_EQ(four.advance(0.5 * FrameStepper::kStep), 1);
}

TEST(Backend_FrameStepper, BrokenClockValuesAddNothing) {
    FrameStepper s;
    EXPECT_EQ(s.advance(-1.0), 0);
    EXPECT_EQ(s.advance(std::nan("")), 0);
    // Infinite time runs the cap like any long stall. The carry must stay finite, or every later
    // call would run the cap again; the last line shows that one step of time gives one step.
    EXPECT_EQ(s.advance(INFINITY), FrameStepper::kDefaultMaxSteps);
    EXPECT_TRUE(std::isfinite(s.carry()));
    EXPECT_EQ(s.advance(FrameStepper::kStep), 1);
}

TEST(Backend_FrameStepper, ResetForgetsCarriedTime) {
    FrameStepper s;
    s.advance(0.9 * FrameStepper::kStep);
    s.reset();
    // Without the reset, 0.9 + 0.5 = 1.4 steps would be carried and one would run.
    EXPECT_EQ(s.advance(0.5 * FrameStepper::kStep), 0);
    EXPECT_NEAR(s.untilNextStep(), 0.5 * FrameStepper::kStep, 1e-9);
}
