#include <gtest/gtest.h>

#include "engine/platform/ScriptedClock.h"
#include "engine/platform/SystemClock.h"

TEST(Platform_Clock, ScriptedClockIsSetAdvancedAndRunsWithFrames) {
    eng::ScriptedClock clock;
    EXPECT_EQ(clock.utcSeconds(), eng::ScriptedClock::kDefaultStart);
    clock.set(1'500'000'000);
    EXPECT_EQ(clock.utcSeconds(), 1'500'000'000);
    clock.advance(300);
    EXPECT_EQ(clock.utcSeconds(), 1'500'000'300);

    // An hour of frames is an hour, to the second, far from the epoch.
    for (int i = 0; i < 60 * 3600; ++i) clock.update(1.0 / 60.0);
    EXPECT_NEAR(static_cast<double>(clock.utcSeconds()), 1'500'003'900.0, 1.0);
    clock.set(100);  // setting drops the fraction
    clock.update(0.999);
    EXPECT_EQ(clock.utcSeconds(), 100);
    clock.update(0.002);
    EXPECT_EQ(clock.utcSeconds(), 101);
}

TEST(Platform_Clock, SystemClockIsTheWallClock) {
    eng::SystemClock clock;
    EXPECT_GT(clock.utcSeconds(), 1'700'000'000);  // after November 2023
}
