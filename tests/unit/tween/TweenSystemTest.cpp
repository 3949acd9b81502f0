/*
 * Drives a TweenSystem with hand-fed frame times and checks the values, callbacks and counts that
 * result. A typical test binds a local Prop to a tween with to(), steps time with run() or
 * advance(), then reads the Prop back. Tests on the fixture share its system and its alive check,
 * while the table-driven ones build a fresh system per case so that no case inherits another's
 * state. The usual frame is 0.25 s, which is exact in binary, so frame counts add up to durations
 * without rounding. Bindings hold references to locals, so a Prop has to outlive the frames that
 * may write it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenSystem.h"

namespace {

using eng::EaseType;
using eng::LoopType;
using eng::TimeBase;
using eng::TweenBinding;
using eng::TweenHandle;
using eng::TweenSystem;

// An animated property of up to four floats. The write counter lets a test tell "left alone" from
// "written again with the same value", which the values cannot show.
struct Prop {
    float v[4] = {0, 0, 0, 0};
    int writes = 0;
};

// Copies all four floats whatever component count the binding was given, so the buffer behind out
// needs room for four.
void getProp(void* obj, float* out) {
    const Prop* p = static_cast<const Prop*>(obj);
    for (int i = 0; i < 4; ++i) out[i] = p->v[i];
}

// Also copies all four, so it reads in[1] to in[3] even for a one-component binding. Each call
// counts as one write, however many components changed.
void setProp(void* obj, const float* in) {
    Prop* p = static_cast<Prop*>(obj);
    for (int i = 0; i < 4; ++i) p->v[i] = in[i];
    ++p->writes;
}

// The system gets the address of p, not a copy: p must stay in place for as long as a tween on it
// can be advanced or completed.
TweenBinding bind(Prop& p, int components = 1) { return TweenBinding::fast(components, &p, getProp, setProp); }

// The aliases below give this one class several names, so its tests are reported in groups while
// sharing the same setup.
class TweenFixture : public ::testing::Test {
protected:
    // The check is a plain function with a context pointer, so the fixture passes itself to let
    // isAlive reach its members.
    void SetUp() override { tweens.setAliveCheck(&TweenFixture::isAlive, this); }

    // Logs the id before answering, so a test can also check which ids were asked about. An id
    // counts as alive until a test puts it in dead.
    static bool isAlive(void* context, std::uint64_t id) {
        auto* self = static_cast<TweenFixture*>(context);
        self->asked.push_back(id);
        return self->dead.count(id) == 0;
    }

    // Frames of dt seconds of both game and unscaled time.
    void run(int frames, float dt = 0.25f) {
        for (int i = 0; i < frames; ++i) tweens.advance(dt, dt);
    }

    TweenSystem tweens;
    // Targets reported as gone. Filling this between frames imitates objects destroyed while their
    // tweens run.
    std::set<std::uint64_t> dead;
    std::vector<std::uint64_t> asked;
};

using Tween_System = TweenFixture;
using Tween_Loops = TweenFixture;
using Tween_Kill = TweenFixture;
using Tween_Callbacks = TweenFixture;
using Tween_Time = TweenFixture;

TEST_F(Tween_System, FollowsTheEaseAndLandsExactlyOnTheEnd) {
    Prop linear, byDefault;
    linear.v[0] = 10;
    byDefault.v[0] = 10;
    tweens.to({.target = 1, .property = bind(linear), .end = 20.0f, .duration = 1.0f, .ease = EaseType::Linear});
    tweens.to({.target = 2, .property = bind(byDefault), .end = 20.0f, .duration = 1.0f});
    // Two frames are 0.5 s, half of the duration: the linear tween is at 10 + 10 * 0.5 = 15, the
    // default one at 10 + 10 * 0.75 = 17.5.
    run(2);
    EXPECT_FLOAT_EQ(linear.v[0], 15.0f);
    EXPECT_FLOAT_EQ(byDefault.v[0], 17.5f);  // out-quad at one half is 0.75
    run(2);
    // Compared exactly on purpose: the last write has to be the end value itself, not an
    // interpolation that rounds close to it.
    EXPECT_EQ(linear.v[0], 20.0f);
    EXPECT_EQ(byDefault.v[0], 20.0f);
    EXPECT_EQ(tweens.activeCount(), 0u);
    // Nothing writes after the end.
    int writes = linear.writes;
    run(3);
    EXPECT_EQ(linear.writes, writes);
}

TEST_F(Tween_System, ScalarEndFillsEveryComponentAndVectorsKeepTheirOwn) {
    Prop scale, colour;
    scale.v[0] = scale.v[1] = scale.v[2] = 1;
    // One float given as the end of a three-component property stands for (2, 2, 2).
    tweens.to({.property = bind(scale, 3), .end = 2.0f, .duration = 0.5f});
    tweens.to({.property = bind(colour, 4), .end = eng::Color(0.52f, 0.52f, 0.52f, 1), .duration = 0.5f});
    run(2);
    EXPECT_EQ(scale.v[0], 2.0f);
    EXPECT_EQ(scale.v[1], 2.0f);
    EXPECT_EQ(scale.v[2], 2.0f);
    // 0.52 has no exact binary form, so an end reached by arithmetic could be off in the last bit
    // and fail this exact comparison.
    EXPECT_EQ(colour.v[0], 0.52f);
    EXPECT_EQ(colour.v[3], 1.0f);
}

TEST_F(Tween_System, StartValueIsTakenWhenTheDelayEnds) {
    Prop p;
    p.v[0] = 0;
    tweens.to({.property = bind(p), .end = 10.0f, .duration = 1.0f, .ease = EaseType::Linear, .delay = 0.5f});
    run(1);
    EXPECT_EQ(p.writes, 0);  // the delay does not touch the property
    p.v[0] = 6;              // something else moves it meanwhile
    // The frame that ends the delay starts the tween and spends its remainder on it.
    tweens.advance(0.5f, 0.5f);
    // The first frame used 0.25 s of the delay. This one uses the other 0.25 s and has 0.25 s left
    // for the tween, so the value is 6 + 4 * 0.25 = 7, counted from the moved start of 6 and not
    // from 0.
    EXPECT_FLOAT_EQ(p.v[0], 6.0f + (10.0f - 6.0f) * 0.25f);
    run(3);
    EXPECT_EQ(p.v[0], 10.0f);
}

TEST_F(Tween_System, RelativeEndAndExplicitStart) {
    Prop rel, from;
    rel.v[1] = 40;
    from.v[0] = 5;
    // "its y up by 100 relative to where it starts"
    tweens.to({.property = bind(rel, 2), .end = eng::Vec2(0, 100), .duration = 1.0f, .delay = 0.25f, .relative = true});
    // The explicit start replaces the current value of 5. Starting from 5 would give 5 - 4 * 0.25
    // = 4 after one frame instead of the 0.25 checked below.
    tweens.to({.property = bind(from), .end = 1.0f, .duration = 1.0f, .ease = EaseType::Linear, .from = eng::TweenValue(0.0f)});
    rel.v[1] = 60;  // moved before the tween starts: the offset is from here
    // This frame ends the delay of rel with nothing left over, so its full second still lies ahead
    // and takes the four frames of the next run.
    run(1);
    EXPECT_FLOAT_EQ(from.v[0], 0.25f);
    run(4);
    // 60, read as the delay ended, plus the offset of 100. Reading the start at creation would
    // have given 140.
    EXPECT_EQ(rel.v[1], 160.0f);
    EXPECT_EQ(rel.v[0], 0.0f);
    EXPECT_EQ(from.v[0], 1.0f);
}

TEST_F(Tween_System, ElasticPeriodIsInSecondsLikeTheDuration) {
    Prop p;
    // 0.5 s with period 0.5 s: a full period over the whole tween.
    tweens.to({.property = bind(p), .end = 1.0f, .duration = 0.5f, .ease = EaseType::OutElastic, .amplitude = 1.0f, .period = 0.5f});
    run(1);
    // One frame is half of the 0.5 s duration. The ease function takes its period as a fraction of
    // the tween, so 0.5 s over 0.5 s becomes 1.0.
    EXPECT_FLOAT_EQ(p.v[0], eng::ease::outElastic(0.5f, 1.0f, 1.0f));
    Prop q;
    // No period: 0.3 of the duration, whatever the duration.
    tweens.to({.property = bind(q), .end = 1.0f, .duration = 2.0f, .ease = EaseType::OutElastic});
    run(2);
    // Two frames are 0.5 s of 2 s, hence progress 0.25. The expected call also fixes the default
    // amplitude at 1.
    EXPECT_FLOAT_EQ(q.v[0], eng::ease::outElastic(0.25f, 1.0f, 0.3f));
}

TEST_F(Tween_System, GeneralBindingAndMissingSetter) {
    float pitch = 1;
    // The general form takes callables instead of an object pointer with two functions. Both
    // lambdas capture pitch by reference, so it has to outlive the tween.
    tweens.to({.property = TweenBinding::general(
                   1, [&](float* out) { out[0] = pitch; }, [&](const float* in) { pitch = in[0]; }),
               .end = 0.0f,
               .duration = 0.5f,
               .ease = EaseType::Linear});
    run(1);
    EXPECT_FLOAT_EQ(pitch, 0.5f);
    // Without a setter a tween is a plain timer: its callback still comes.
    int done = 0;
    tweens.to({.duration = 0.5f, .onComplete = [&] { ++done; }});
    // Finishes both tweens: the pitch one has a quarter second to go, the timer exactly two
    // frames.
    run(2);
    EXPECT_EQ(pitch, 0.0f);
    EXPECT_EQ(done, 1);
}

TEST_F(Tween_System, OddTimesNeverWriteNaN) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // One combination of odd times. The same dt is fed as game and unscaled time, and each case
    // plays as a yoyo.
    struct Case {
        float duration, delay, dt;
        int loops;
    };
    // The rows aim at different traps. 1e-40 is so small that its reciprocal overflows a float to
    // infinity, and infinity times the zero dt is NaN. A zero duration with endless loops, or an
    // infinite dt, would hang a pass that played its loops one at a time until the time was used
    // up.
    const Case cases[] = {
        {0.0f, 0.0f, 0.25f, 1}, {-1.0f, 0.0f, 0.25f, 1}, {1e-40f, 0.0f, 0.0f, 1}, {1.0f, nan, 0.25f, 1},   {nan, 0.0f, 0.25f, 1},
        {1.0f, 0.0f, nan, -1},  {1.0f, 0.0f, -5.0f, -1}, {1.0f, 0.0f, inf, -1},   {0.0f, 0.0f, 0.25f, -1}, {1.0f, 0.0f, 1e9f, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("duration=" + std::to_string(c.duration) + " dt=" + std::to_string(c.dt));
        TweenSystem sys;
        Prop p;
        sys.to(
            {.property = bind(p), .end = 1.0f, .duration = c.duration, .delay = c.delay, .loops = c.loops, .loopType = LoopType::Yoyo});
        for (int i = 0; i < 4; ++i) {
            sys.advance(c.dt, c.dt);
            EXPECT_FALSE(std::isnan(p.v[0]));
        }
        // An ordinary frame after the odd ones: a NaN that had got into the tween's stored time
        // without being written yet would show up here.
        sys.advance(0.25f, 0.25f);
        EXPECT_FALSE(std::isnan(p.v[0]));
        // The default ease does not overshoot and a yoyo runs between 0 and 1, so these bounds
        // hold at whatever point of the loop the tween stands.
        EXPECT_GE(p.v[0], 0.0f);
        EXPECT_LE(p.v[0], 1.0f);
    }
}

TEST_F(Tween_System, StaleHandleIsHarmless) {
    Prop a, b;
    TweenHandle first = tweens.to({.property = bind(a), .end = 1.0f, .duration = 0.25f});
    run(1);
    EXPECT_FALSE(tweens.isActive(first));
    // The freed slot is reused; the old handle must not reach the new tween.
    TweenHandle second = tweens.to({.property = bind(b), .end = 1.0f, .duration = 1.0f});
    // A handle is a slot index plus a generation. The index comes back for the second tween, so
    // the generation alone tells the two apart.
    EXPECT_EQ(second.index, first.index);
    EXPECT_NE(second.generation, first.generation);
    tweens.kill(first);
    tweens.pause(first);
    EXPECT_TRUE(tweens.isActive(second));
    // Four frames finish the second tween, which would fail had the stale kill or pause reached
    // it.
    run(4);
    EXPECT_EQ(b.v[0], 1.0f);
    // A default handle and one with an index far past the slots in use: both have to be ignored,
    // not looked up.
    tweens.kill(TweenHandle{});
    tweens.kill(TweenHandle{9999, 1});
}

TEST_F(Tween_Loops, YoyoForeverGoesBackAndForth) {
    Prop p;
    int done = 0;
    TweenHandle h = tweens.to({.target = 7,
                               .property = bind(p),
                               .end = 0.8f,
                               .duration = 1.0f,
                               .ease = EaseType::Linear,
                               .loops = -1,
                               .loopType = LoopType::Yoyo,
                               .onComplete = [&] { ++done; }});
    // Each frame moves 0.8 * 0.25 = 0.2. The fourth frame reaches the end, the eighth is back at
    // the start and the ninth sets out again.
    const float expected[] = {0.2f, 0.4f, 0.6f, 0.8f, 0.6f, 0.4f, 0.2f, 0.0f, 0.2f, 0.4f};
    for (float e : expected) {
        run(1);
        EXPECT_NEAR(p.v[0], e, 1e-6f);
    }
    // 400 frames are 100 s, so a hundred one-way plays of 1 s.
    run(400);  // a hundred loops later it is still going
    EXPECT_TRUE(tweens.isActive(h));
    EXPECT_TRUE(tweens.isTweening(7));
    // Endless loops have no end to report, so turning round at either side must not call
    // onComplete.
    EXPECT_EQ(done, 0);
}

TEST_F(Tween_Loops, CountedLoopsEndOnTheRightSide) {
    // A loop setting with the values expected part way and at the end. One loop is one one-way
    // play, so a yoyo needs two to return.
    struct Case {
        int loops;
        LoopType type;
        float atTwoAndAHalf;  // value 2.5 durations in
        float atEnd;
    };
    const Case cases[] = {
        {3, LoopType::Restart, 5.0f, 10.0f},  {2, LoopType::Yoyo, 0.0f, 0.0f},  // there and back, ended at 2
        {3, LoopType::Yoyo, 5.0f, 10.0f},     {1, LoopType::Yoyo, 10.0f, 10.0f},
        {0, LoopType::Restart, 10.0f, 10.0f},  // 0 plays once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("loops=" + std::to_string(c.loops) + (c.type == LoopType::Yoyo ? " yoyo" : " restart"));
        TweenSystem sys;
        Prop p;
        int done = 0;
        sys.to({.property = bind(p),
                .end = 10.0f,
                .duration = 1.0f,
                .ease = EaseType::Linear,
                .loops = c.loops,
                .loopType = c.type,
                .onComplete = [&] { ++done; }});
        // Five half-second frames make 2.5 durations. With three yoyo plays the third runs forward
        // again and is half done, so 10 * 0.5 = 5; with two the tween ended at 2 s and rests at 0.
        for (int i = 0; i < 5; ++i) sys.advance(0.5f, 0.5f);
        EXPECT_NEAR(p.v[0], c.atTwoAndAHalf, 1e-5f);
        // Takes the clock to 4.5 s, past the longest case of three plays.
        for (int i = 0; i < 4; ++i) sys.advance(0.5f, 0.5f);
        EXPECT_EQ(p.v[0], c.atEnd);
        // The callback belongs to the whole tween, not to each loop.
        EXPECT_EQ(done, 1);
    }
}

TEST_F(Tween_Loops, OneLongFrameFinishesManyLoopsAtOnce) {
    // An odd yoyo count ends away from the start, an even one back at it.
    for (int loops : {5, 4}) {
        SCOPED_TRACE(loops);
        TweenSystem sys;
        Prop p;
        int done = 0;
        sys.to({.property = bind(p), .end = 1.0f, .duration = 0.1f, .loops = loops, .loopType = LoopType::Yoyo, .onComplete = [&] {
                    ++done;
                }});
        sys.advance(0.05f, 0.05f);
        // 10 s would cover a hundred plays of 0.1 s, but at most five exist. The surplus time must
        // be dropped and the resting side worked out from the loop count.
        sys.advance(10.0f, 10.0f);
        EXPECT_EQ(p.v[0], loops % 2 ? 1.0f : 0.0f);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(sys.activeCount(), 0u);
    }
}

TEST_F(Tween_Callbacks, CompletionRunsOnceAfterTheFinalValue) {
    Prop p;
    int done = 0;
    float seen = -1;
    tweens.to({.property = bind(p), .end = 3.0f, .duration = 0.5f, .onComplete = [&] {
                   // The callback reads the property itself, so seen is 3 only if the final value
                   // was written before the call. Its initial -1 would show a call that did not
                   // come.
                   ++done;
                   seen = p.v[0];
               }});
    run(10);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(seen, 3.0f);
}

TEST_F(Tween_Kill, KillStopsWhereItIsWithoutCallback) {
    Prop p;
    int done = 0;
    TweenHandle h = tweens.to(
        {.target = 3, .property = bind(p), .end = 1.0f, .duration = 1.0f, .ease = EaseType::Linear, .onComplete = [&] { ++done; }});
    run(2);
    tweens.kill(h);
    EXPECT_FALSE(tweens.isActive(h));
    EXPECT_FALSE(tweens.isTweening(3));
    EXPECT_EQ(tweens.activeCount(), 0u);
    // Two more seconds, well beyond what was left of the tween, so a kill that merely paused or
    // postponed it would show.
    run(8);
    EXPECT_FLOAT_EQ(p.v[0], 0.5f);
    EXPECT_EQ(done, 0);
}

TEST_F(Tween_Kill, KillWithCompleteJumpsToTheEndAndCallsBack) {
    Prop running, delayed, yoyo;
    delayed.v[0] = 4;
    int done = 0;
    tweens.to({.target = 5, .property = bind(running), .end = 9.0f, .duration = 1.0f, .onComplete = [&] { ++done; }});
    tweens.to(
        {.target = 5, .property = bind(delayed), .end = 1.0f, .duration = 1.0f, .delay = 3.0f, .relative = true, .onComplete = [&] {
             ++done;
         }});
    tweens.to({.target = 5, .property = bind(yoyo), .end = 2.0f, .duration = 1.0f, .loops = 2, .loopType = LoopType::Yoyo});
    run(1);
    // The second argument asks for completion: each tween of the target jumps to its final value
    // and its callback runs during this call.
    tweens.killTarget(5, true);
    EXPECT_EQ(running.v[0], 9.0f);
    EXPECT_EQ(delayed.v[0], 5.0f);  // started at the kill, so relative to 4
    EXPECT_EQ(yoyo.v[0], 0.0f);     // two yoyo plays end where they began
    // The yoyo has no callback, so two calls cover all three tweens.
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(tweens.isTweening(5));
    run(8);
    EXPECT_EQ(done, 2);
}

TEST_F(Tween_Kill, KillTargetLeavesOtherTargets) {
    Prop a, b;
    int done = 0;
    tweens.to({.target = 1, .property = bind(a), .end = 1.0f, .duration = 1.0f, .onComplete = [&] { ++done; }});
    tweens.to({.target = 2, .property = bind(b), .end = 1.0f, .duration = 1.0f, .onComplete = [&] { ++done; }});
    tweens.killTarget(1);
    tweens.killTarget(0);  // 0 is no target: nothing
    EXPECT_FALSE(tweens.isTweening(1));
    EXPECT_TRUE(tweens.isTweening(2));
    run(4);
    // Creating a tween writes nothing. This one was killed before its first frame, so its setter
    // was not called at all.
    EXPECT_EQ(a.writes, 0);
    EXPECT_EQ(b.v[0], 1.0f);
    EXPECT_EQ(done, 1);
    tweens.to({.target = 1, .property = bind(a), .end = 1.0f, .duration = 1.0f, .onComplete = [&] { ++done; }});
    tweens.killAll();
    EXPECT_EQ(tweens.activeCount(), 0u);
    run(4);
    // Still the single call from target 2: killAll drops tweens without completing them.
    EXPECT_EQ(done, 1);
}

TEST_F(Tween_Kill, DeadTargetEndsSilently) {
    Prop p, untargeted;
    int done = 0;
    tweens.to({.target = 11, .property = bind(p), .end = 1.0f, .duration = 1.0f, .onComplete = [&] { ++done; }});
    tweens.to({.target = 12, .property = bind(p), .end = 1.0f, .duration = 1.0f, .delay = 5.0f, .onComplete = [&] { ++done; }});
    tweens.to({.property = bind(untargeted), .end = 1.0f, .duration = 1.0f});
    run(1);
    int writes = p.writes;
    dead = {11, 12};
    run(1);
    // The alive check has to come before the write in a pass, since the property may belong to an
    // object that is gone.
    EXPECT_EQ(p.writes, writes);
    EXPECT_FALSE(tweens.isTweening(11));
    EXPECT_FALSE(tweens.isTweening(12));  // a delayed one too
    // The untargeted tween is the one left; it has no target that could die.
    EXPECT_EQ(tweens.activeCount(), 1u);
    run(8);
    EXPECT_EQ(done, 0);
    // Target 0 is never asked about.
    for (std::uint64_t id : asked) EXPECT_NE(id, 0u);
}

TEST_F(Tween_Time, PauseAllHoldsTimeAndLaterTweensRun) {
    Prop a, b;
    tweens.to({.target = 1, .property = bind(a), .end = 1.0f, .duration = 1.0f, .ease = EaseType::Linear});
    tweens.to({.target = 2, .property = bind(b), .end = 1.0f, .duration = 1.0f, .ease = EaseType::Linear, .delay = 0.25f});
    run(2);
    // Pauses the tweens that exist now. It is not a mode of the system, so c, created next, runs
    // at once.
    tweens.pauseAll();
    Prop c;
    tweens.to({.property = bind(c), .end = 1.0f, .duration = 0.5f});
    run(4);
    EXPECT_FLOAT_EQ(a.v[0], 0.5f);
    EXPECT_FLOAT_EQ(b.v[0], 0.25f);
    EXPECT_EQ(c.v[0], 1.0f);
    EXPECT_TRUE(tweens.isTweening(1));  // paused still counts
    tweens.resumeAll();
    run(1);
    // One frame after resuming, a has moved by one frame only. The second spent paused is not
    // caught up.
    EXPECT_FLOAT_EQ(a.v[0], 0.75f);
    EXPECT_FLOAT_EQ(b.v[0], 0.5f);
}

TEST_F(Tween_Time, PauseTargetAndHandle) {
    Prop ring, colour, other;
    tweens.to({.target = 1, .property = bind(ring), .end = 1.0f, .duration = 1.0f, .ease = EaseType::Linear});
    tweens.to({.target = 2, .property = bind(colour), .end = 1.0f, .duration = 1.0f, .ease = EaseType::Linear});
    TweenHandle h = tweens.to({.target = 3, .property = bind(other), .end = 1.0f, .duration = 1.0f, .ease = EaseType::Linear});
    tweens.pauseTarget(1);
    tweens.pause(h);
    run(2);
    // Paused before its first frame, so it has not left its start. The tween on target 2, created
    // between the paused ones, runs on.
    EXPECT_EQ(ring.v[0], 0.0f);
    EXPECT_FLOAT_EQ(colour.v[0], 0.5f);
    EXPECT_EQ(other.v[0], 0.0f);
    tweens.resumeTarget(1);
    tweens.resume(h);
    run(1);
    EXPECT_FLOAT_EQ(ring.v[0], 0.25f);
    EXPECT_FLOAT_EQ(other.v[0], 0.25f);
}

TEST_F(Tween_Time, ZeroGameTimeFreezesOnlyGameTweens) {
    Prop game, unscaled, delayedGame;
    tweens.to({.property = bind(game), .end = 1.0f, .duration = 1.0f, .ease = EaseType::Linear});
    tweens.to({.property = bind(unscaled), .end = 1.0f, .duration = 1.0f, .ease = EaseType::Linear, .time = TimeBase::Unscaled});
    tweens.to({.property = bind(delayedGame), .end = 1.0f, .duration = 1.0f, .delay = 0.25f});
    // The first argument is game time, the second unscaled time. This is a paused game whose
    // interface keeps moving.
    for (int i = 0; i < 2; ++i) tweens.advance(0.0f, 0.25f);
    EXPECT_EQ(game.v[0], 0.0f);
    EXPECT_FLOAT_EQ(unscaled.v[0], 0.5f);
    EXPECT_EQ(delayedGame.writes, 0);  // its delay stands still as well
    // The reverse: only game time passes. The delayed tween spends 0.25 s on its delay and the
    // rest on its first write.
    tweens.advance(0.5f, 0.0f);
    EXPECT_FLOAT_EQ(game.v[0], 0.5f);
    EXPECT_FLOAT_EQ(unscaled.v[0], 0.5f);
    EXPECT_GT(delayedGame.writes, 0);
}

TEST_F(Tween_Callbacks, KillAndCreateFromInsideACallback) {
    Prop a, b, c, chained;
    int bDone = 0, cDone = 0, chainDone = 0;
    // The callback captures both handles by reference, because hc is not assigned until after the
    // lambda has been made. Both are set by the time the callback runs.
    TweenHandle hb, hc;
    // b is before a in the array and already advanced this pass; c comes after.
    hb = tweens.to({.target = 2, .property = bind(b), .end = 1.0f, .duration = 2.0f, .onComplete = [&] { ++bDone; }});
    tweens.to(
        {.target = 1, .property = bind(a), .end = 1.0f, .duration = 0.5f, .onComplete = [&] {
             tweens.kill(hb);
             tweens.kill(hc);
             tweens.to(
                 {.target = 1, .property = bind(chained), .end = 4.0f, .duration = 0.5f, .ease = EaseType::Linear, .onComplete = [&] {
                      ++chainDone;
                  }});
             // Asked from the callback: the new tween counts, the finished one does not.
             EXPECT_TRUE(tweens.isTweening(1));
         }});
    hc = tweens.to({.target = 3, .property = bind(c), .end = 1.0f, .duration = 2.0f, .onComplete = [&] { ++cDone; }});
    // The second frame completes a, whose callback kills the other two and starts the chained
    // tween.
    run(2);
    int cWrites = c.writes;
    EXPECT_EQ(chained.writes, 0);  // created during the pass: first advanced next frame
    run(1);
    // Its first frame is a quarter of 0.5 s, half way: 4 * 0.5 = 2. Time from the frame that
    // created it is not credited.
    EXPECT_FLOAT_EQ(chained.v[0], 2.0f);
    run(6);
    // c was killed in the pass before its own turn came, and must not be written in any later
    // frame either.
    EXPECT_EQ(c.writes, cWrites);
    EXPECT_EQ(bDone, 0);
    EXPECT_EQ(cDone, 0);
    EXPECT_EQ(chainDone, 1);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(Tween_Callbacks, CallbackSeesItsTweenFinished) {
    Prop p;
    TweenHandle h;
    // The three results start out as the wrong answers, so the test also fails if the callback
    // does not run.
    bool activeInside = true;
    std::size_t countInside = 99;
    bool tweeningInside = true;
    h = tweens.to({.target = 6, .property = bind(p), .end = 1.0f, .duration = 0.25f, .onComplete = [&] {
                       activeInside = tweens.isActive(h);
                       countInside = tweens.activeCount();
                       tweeningInside = tweens.isTweening(6);
                       // Created and killed inside the same pass: never runs, leaves nothing.
                       TweenHandle brief = tweens.to({.target = 6, .property = bind(p), .end = 9.0f, .duration = 1.0f});
                       tweens.kill(brief);
                   }});
    run(1);
    EXPECT_FALSE(activeInside);
    EXPECT_EQ(countInside, 0u);
    EXPECT_FALSE(tweeningInside);
    run(4);
    // The brief tween was heading for 9 on the same property, so a value still at 1 shows that it
    // wrote nothing.
    EXPECT_EQ(p.v[0], 1.0f);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(Tween_Callbacks, ScansFromACallbackSeeRecordsThatMovedThisPass) {
    // A killed record ahead of the others makes this pass move them down the array.
    Prop gone, moved, trigger;
    TweenHandle first = tweens.to({.property = bind(gone), .end = 1.0f, .duration = 5.0f});
    int movedDone = 0;
    bool stillTweening = true;
    tweens.to({.target = 1, .property = bind(moved), .end = 2.0f, .duration = 5.0f, .onComplete = [&] { ++movedDone; }});
    // Created after the moved tween, so its callback runs in a pass that has already handled that
    // record.
    tweens.to({.target = 2, .property = bind(trigger), .end = 1.0f, .duration = 0.25f, .onComplete = [&] {
                   // Looks the target up in mid-pass. It must find the tween exactly once: missing
                   // it leaves movedDone at 0, meeting it twice gives 2.
                   tweens.killTarget(1, true);
                   stillTweening = tweens.isTweening(1);
                   tweens.pauseTarget(1);
               }});
    // Killed between frames, so the gap at the front is there when the next pass starts.
    tweens.kill(first);
    run(1);
    EXPECT_EQ(movedDone, 1);
    EXPECT_FALSE(stillTweening);
    EXPECT_EQ(moved.v[0], 2.0f);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(Tween_Callbacks, KillTargetFromItsOwnCallbackDoesNotCallBackTwice) {
    Prop a, b;
    int aDone = 0, bDone = 0;
    tweens.to({.target = 1, .property = bind(a), .end = 1.0f, .duration = 0.25f, .onComplete = [&] {
                   ++aDone;
                   // The tween whose callback this is has the same target. It must count as
                   // finished already, or completing it here would call this lambda again without
                   // end.
                   tweens.killTarget(1, true);
               }});
    tweens.to({.target = 1, .property = bind(b), .end = 5.0f, .duration = 2.0f, .onComplete = [&] { ++bDone; }});
    run(1);
    EXPECT_EQ(aDone, 1);
    // b had most of its 2 s to go, but is completed from inside a's callback, in the same frame.
    EXPECT_EQ(bDone, 1);
    EXPECT_EQ(b.v[0], 5.0f);
    run(10);
    EXPECT_EQ(aDone, 1);
    EXPECT_EQ(bDone, 1);
}

TEST_F(Tween_Callbacks, SelfRenewingChainKeepsOneTweenAlive) {
    // Two faces fading into each other for ever, each fade starting the next.
    Prop face;
    int fades = 0;
    // A std::function, because the callback has to call fade by name. The direction to is captured
    // by value, since the parameter is gone when the callback runs; fade itself is captured by
    // reference and must outlive the chain.
    std::function<void(float)> fade = [&](float to) {
        tweens.to({.target = 4, .property = bind(face), .end = to, .duration = 0.5f, .onComplete = [&, to] {
                       ++fades;
                       fade(1.0f - to);
                   }});
    };
    fade(1.0f);
    run(200);
    // 200 frames are 50 s, and each fade takes exactly two frames. The count comes to 100 because
    // a fade started in a callback first advances on the next frame, for a full frame.
    EXPECT_EQ(fades, 100);
    EXPECT_EQ(tweens.activeCount(), 1u);
    tweens.killTarget(4);
    run(4);
    EXPECT_EQ(fades, 100);
}

TEST_F(Tween_Callbacks, SettersMayKillAndCreate) {
    Prop spawned;
    int done = 0;
    TweenHandle self;
    int calls = 0;
    self = tweens.to({.target = 1,
                      .property = TweenBinding::general(1, nullptr,
                                                        [&](const float*) {
                                                            // On its second call the setter ends the very tween
                                                            // that is being written and adds another, so the
                                                            // system cannot rely on its record being unchanged
                                                            // once a setter returns.
                                                            if (++calls == 2) {
                                                                tweens.kill(self);
                                                                tweens.to(
                                                                    {.property = bind(spawned), .end = 1.0f, .duration = 0.25f});
                                                            }
                                                        }),
                      .end = 1.0f,
                      .duration = 1.0f,
                      .onComplete = [&] { ++done; }});
    run(8);
    // Eight frames cover the full 1 s and more, so a tween that survived its own kill would have
    // gone on to a third call and to onComplete.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(spawned.v[0], 1.0f);
}

TEST_F(Tween_Callbacks, AdvanceFromACallbackDoesNothing) {
    Prop a, b;
    // A nested advance by a whole second would carry b to its end within this frame.
    tweens.to({.property = bind(a), .end = 1.0f, .duration = 0.25f, .onComplete = [&] { tweens.advance(1, 1); }});
    tweens.to({.property = bind(b), .end = 1.0f, .duration = 1.0f, .ease = EaseType::Linear});
    run(1);
    // One outer frame and nothing more: 0.25 of the way.
    EXPECT_FLOAT_EQ(b.v[0], 0.25f);
}

}  // namespace
