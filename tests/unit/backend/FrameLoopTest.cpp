/*
 * Runs FrameLoop against a simulated window whose clock moves only when something draws, sleeps or
 * waits, so long stretches of play are checked without real delay. Each pass of the loop asks the
 * host for time, events and input, then calls back to step and to draw, and the tests count those
 * calls against simulated seconds. The draw callback has to call the host's draw(), or images
 * would cost no time. Pause, resume and quit go into the host's queue and reach the steps through
 * takeInput.
 */
#include <gtest/gtest.h>

#include "engine/backend/FrameLoop.h"
#include "engine/backend/InputQueue.h"

using eng::FrameHost;
using eng::FrameInput;
using eng::FrameLoop;

namespace {

// A window with a clock of its own. Drawing takes drawSeconds (with vsync: up to the next
// refresh); sleeping and waiting move the clock.
class FakeHost : public FrameHost {
public:
    double now = 100;
    double drawSeconds = 0.001;
    bool vsyncOn = false;
    double period = 1.0 / 60;
    bool minimised = false;
    eng::InputQueue queue;
    int waits = 0;
    int sleeps = 0;
    double slept = 0;

    // Reading the clock does not advance it, so a loop that only polled would never reach the end
    // time in runFor.
    double seconds() override { return now; }
    void pumpEvents() override {}
    bool hasAppEvents() override { return queue.hasAppEvents(); }
    void takeInput(FrameInput& in) override { queue.take(in); }
    bool idle() override { return minimised; }
    // The whole timeout passes even when events are queued, so the number of waits over a stretch
    // is its length divided by the timeout.
    void waitEvents(double t) override {
        ++waits;
        now += t;
    }
    void sleep(double t) override {
        ++sleeps;
        slept += t;
        now += t;
    }
    bool vsync() override { return vsyncOn; }
    double refreshPeriod() override { return period; }

    // With vsync at 60 Hz, a draw from 100 ends its own work at 100.001, which is refresh 6000.06,
    // and returns at refresh 6001, about 100.0167. The small 1e-9 counts a time that rounding left
    // just short of a refresh as being on it; otherwise the clock could stand still there.
    void draw() {
        now += drawSeconds;
        // A present that waits for the display ends on the next refresh.
        if (vsyncOn) now = (std::floor(now / period + 1e-9) + 1) * period;
    }
};

struct Counts {
    int steps = 0, draws = 0;
};

// The end is relative to the host's current time, so successive calls carry on from one another.
// The last pass may overshoot it, which is one reason the tests allow a small tolerance.
Counts runFor(FrameLoop& loop, FakeHost& host, double seconds, std::vector<FrameInput>* seen = nullptr) {
    Counts c;
    double end = host.now + seconds;
    while (host.now < end && !loop.stopped()) {
        loop.iterate(
            host,
            [&](const FrameInput& in) {
                ++c.steps;
                if (seen) seen->push_back(in);
            },
            [&] {
                ++c.draws;
                host.draw();
            });
    }
    return c;
}

}  // namespace

TEST(Backend_FrameLoop, VsyncAtAnyRateGivesSixtyStepsASecond) {
    for (double hz : {60.0, 144.0, 240.0, 30.0}) {
        SCOPED_TRACE(hz);
        FakeHost host;
        host.vsyncOn = true;
        host.period = 1.0 / hz;
        FrameLoop loop;
        runFor(loop, host, 1);  // settles on the display's pace
        EXPECT_TRUE(loop.paced());
        int sleepsBefore = host.sleeps;
        // At 144 Hz these ten seconds hold 1440 images for 600 steps, so some images come without
        // a new step; at 30 Hz there are 300 images, with two steps to each on average.
        Counts c = runFor(loop, host, 10);
        EXPECT_NEAR(c.steps, 600, 2);
        EXPECT_NEAR(c.draws, 10 * hz, 2);      // one image per refresh
        EXPECT_EQ(host.sleeps, sleepsBefore);  // the display paces, nothing sleeps
    }
}

TEST(Backend_FrameLoop, WithoutVsyncItSleepsUntilTheNextStep) {
    FakeHost host;
    host.vsyncOn = false;
    FrameLoop loop;
    Counts c = runFor(loop, host, 10);
    EXPECT_FALSE(loop.paced());
    EXPECT_NEAR(c.steps, 600, 2);
    // No image without a new step, and the idle time is slept, not spun.
    EXPECT_LE(c.draws, c.steps);
    // Sixty draws of 1 ms take 0.06 s of each second, leaving 9.4 s of the ten to sleep; with the
    // 0.1 s margin the bound is 9.3 s.
    EXPECT_GT(host.slept, 10 * (1 - 60 * host.drawSeconds) - 0.1);
}

TEST(Backend_FrameLoop, VsyncAskedButNotHonouredFallsBackToSleeping) {
    // The renderer said yes to vsync, but its presents return at once.
    class IgnoredVsync : public FakeHost {
    public:
        // vsyncOn stays false, so draw() still returns after 1 ms. The host's answer and the
        // measured time disagree, and paced() has to follow the time.
        bool vsync() override { return true; }
    } host;
    FrameLoop loop;
    Counts c = runFor(loop, host, 10);
    EXPECT_FALSE(loop.paced());
    EXPECT_NEAR(c.steps, 600, 2);
    EXPECT_GT(host.slept, 8);
}

TEST(Backend_FrameLoop, TheFirstPassStepsAndDrawsAtOnce) {
    for (bool vsync : {false, true}) {
        SCOPED_TRACE(vsync);
        FakeHost host;
        host.vsyncOn = vsync;
        FrameLoop loop;
        // The -1 would remain if nothing were drawn, so the later check for 0 also proves that the
        // draw happened.
        int steps = 0, draws = 0, sleepsAtFirstDraw = -1;
        loop.iterate(
            host, [&](const FrameInput&) { ++steps; },
            [&] {
                if (draws++ == 0) sleepsAtFirstDraw = host.sleeps;
                host.draw();
            });
        EXPECT_EQ(steps, 1);
        EXPECT_EQ(draws, 1);
        EXPECT_EQ(sleepsAtFirstDraw, 0);
    }
}

TEST(Backend_FrameLoop, SlowMachineDropsTimeInsteadOfSpiralling) {
    FakeHost host;
    host.drawSeconds = 0.2;  // five images a second
    FrameLoop loop;
    Counts c = runFor(loop, host, 10);
    // Ten seconds hold about 50 images, while real time would ask for 12 steps per image. At four
    // per image only some 200 steps run, about 3.3 s of play, so well over 5 s must be dropped.
    EXPECT_LE(c.steps, c.draws * 4 + 4);
    EXPECT_GT(loop.stepper().droppedSeconds(), 5);
}

TEST(Backend_FrameLoop, MinimisedWindowWaitsAndStillGetsItsPauseAndResume) {
    FakeHost host;
    FrameLoop loop;
    std::vector<FrameInput> seen;
    runFor(loop, host, 1, &seen);
    host.minimised = true;
    host.queue.paused();
    seen.clear();
    Counts away = runFor(loop, host, 30, &seen);
    // Only the queued pause earns a step while minimised. The assertion also guards the seen[0]
    // below.
    ASSERT_EQ(away.steps, 1);
    EXPECT_TRUE(seen[0].paused);
    EXPECT_EQ(away.draws, 0);
    EXPECT_NEAR(host.waits, 30 / FrameLoop::kIdleWait, 2);

    host.minimised = false;
    host.queue.resumed();
    seen.clear();
    Counts back = runFor(loop, host, 0.5, &seen);
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(seen[0].resumed);
    // The half minute away is not replayed.
    EXPECT_NEAR(back.steps, 30, 2);
}

TEST(Backend_FrameLoop, QuitEndsTheLoopAfterItsStep) {
    for (bool minimised : {false, true}) {
        SCOPED_TRACE(minimised);
        FakeHost host;
        host.minimised = minimised;
        FrameLoop loop;
        runFor(loop, host, 0.5);
        host.queue.quit();
        std::vector<FrameInput> seen;
        int draws = 0;
        loop.run(
            host, [&](const FrameInput& in) { seen.push_back(in); },
            [&] {
                ++draws;
                host.draw();
            });
        ASSERT_FALSE(seen.empty());
        EXPECT_TRUE(seen.back().quit);
        EXPECT_EQ(draws, 0);
        EXPECT_TRUE(loop.stopped());
        // Both callbacks are null, so a stopped loop has to return before it uses either.
        EXPECT_FALSE(loop.iterate(host, nullptr, nullptr));
    }
}

TEST(Backend_FrameLoop, StopFromAStep) {
    FakeHost host;
    FrameLoop loop;
    int steps = 0;
    loop.run(
        host,
        [&](const FrameInput&) {
            // The comparison matches once, so an eleventh step would show in the count below.
            if (++steps == 10) loop.stop();
        },
        [&] { host.draw(); });
    EXPECT_EQ(steps, 10);
}
