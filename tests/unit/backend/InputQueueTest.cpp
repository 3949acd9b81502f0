/*
 * Feeds mouse, finger, key and application events to an InputQueue and checks how successive calls
 * to take() hand them to the game. Events gather between steps, and a take may leave some of them
 * queued so that a press and its release stay distinguishable. The pointer has one owner at a
 * time, and its position and held state carry over from step to step, while presses, releases,
 * keys and application events last for a single step.
 */
#include <gtest/gtest.h>

#include "engine/backend/InputQueue.h"

using eng::FrameInput;
using eng::InputQueue;
using eng::Vec2;
namespace key = eng::key;

namespace {

// Starts from a fresh FrameInput, so anything that persists between steps must come from the queue
// and not from the caller's struct.
FrameInput step(InputQueue& q) {
    FrameInput in;
    q.take(in);
    return in;
}

// down, up, held
void expectPointer(const FrameInput& in, bool down, bool up, bool held) {
    EXPECT_EQ(in.pointerDown, down);
    EXPECT_EQ(in.pointerUp, up);
    EXPECT_EQ(in.pointerHeld, held);
}

}  // namespace

TEST(Backend_InputQueue, QuickClickInsideOneStepIsSplitOverTwo) {
    InputQueue q;
    q.mouseDown({100, 200});
    q.mouseUp({110, 210});
    // The release is held back, together with its position. Taken in the same step, it would leave
    // held false and the game would never see the pointer down at the first point.
    FrameInput a = step(q);
    expectPointer(a, true, false, true);
    EXPECT_EQ(a.pointerPos, Vec2(100, 200));
    FrameInput b = step(q);
    expectPointer(b, false, true, false);
    EXPECT_EQ(b.pointerPos, Vec2(110, 210));
    expectPointer(step(q), false, false, false);
}

TEST(Backend_InputQueue, ReleaseThenPressInOneStepAreBothReported) {
    InputQueue q;
    q.mouseDown({1, 1});
    // The press must be consumed first, so that the next step begins with the pointer held. A
    // release followed by a press then fits in one step, since the pointer ends up held again.
    step(q);
    q.mouseUp({2, 2});
    q.mouseDown({3, 3});
    FrameInput in = step(q);
    expectPointer(in, true, true, true);
    EXPECT_EQ(in.pointerPos, Vec2(3, 3));
}

TEST(Backend_InputQueue, ManyClicksBetweenStepsAreEachDelivered) {
    InputQueue q;
    for (int i = 0; i < 5; ++i) {
        q.mouseDown({float(i), 0});
        q.mouseUp({float(i), 0});
    }
    int downs = 0, ups = 0;
    // Each release can share a step with the next press, so five clicks need six steps: the first
    // press, four shared steps and the last release. Twelve leaves room to spare, and the extra
    // steps must add nothing.
    for (int s = 0; s < 12; ++s) {
        FrameInput in = step(q);
        downs += in.pointerDown;
        ups += in.pointerUp;
    }
    EXPECT_EQ(downs, 5);
    EXPECT_EQ(ups, 5);
    EXPECT_FALSE(q.hasPending());
}

TEST(Backend_InputQueue, FirstSourceDownOwnsThePointer) {
    InputQueue q;
    q.fingerDown(7, {10, 10});
    q.mouseDown({500, 500});    // ignored: the finger has it
    q.fingerDown(8, {20, 20});  // a second finger is ignored too
    q.mouseMove({600, 600});
    q.fingerMove(8, {30, 30});
    q.fingerMove(7, {40, 40});
    FrameInput a = step(q);
    expectPointer(a, true, false, true);
    EXPECT_EQ(a.pointerPos, Vec2(40, 40));
    // Releases from sources that do not own the pointer must not end the hold; only finger 7 can.
    q.mouseUp({500, 500});
    q.fingerUp(8, {20, 20});
    expectPointer(step(q), false, false, true);
    q.fingerUp(7, {45, 45});
    FrameInput c = step(q);
    expectPointer(c, false, true, false);
    EXPECT_EQ(c.pointerPos, Vec2(45, 45));
    // Free again: the mouse may take it now.
    q.mouseDown({5, 5});
    expectPointer(step(q), true, false, true);
}

TEST(Backend_InputQueue, MovesUpdatePositionWithoutPresses) {
    InputQueue q;
    q.mouseMove({1, 2});
    q.mouseMove({3, 4});
    FrameInput in = step(q);
    expectPointer(in, false, false, false);
    EXPECT_EQ(in.pointerPos, Vec2(3, 4));
    EXPECT_EQ(step(q).pointerPos, Vec2(3, 4));  // position is kept between steps
}

TEST(Backend_InputQueue, LosingFocusReleasesAHeldPointer) {
    InputQueue q;
    q.mouseDown({50, 60});
    step(q);
    q.mouseMove({70, 80});
    // Stands in for a mouse release that may arrive late. It ends the ownership as well, which is
    // why the mouseUp further down has nothing left to release.
    q.releasePointer();
    q.focusLost();
    FrameInput in = step(q);
    expectPointer(in, false, true, false);
    EXPECT_TRUE(in.focusLost);
    q.mouseUp({70, 80});  // the late release from the system changes nothing
    expectPointer(step(q), false, false, false);
}

TEST(Backend_InputQueue, FullQueueNeverLeavesThePointerHeld) {
    InputQueue q;
    // Queues 600 events with no take between them. Whatever a full queue does with the excess, the
    // final release must still count, or the pointer would stay down with nobody pressing.
    for (int i = 0; i < 200; ++i) {
        q.mouseDown({float(i), 0});
        q.mouseMove({float(i), 1});
        q.mouseUp({float(i), 2});
    }
    FrameInput in;
    // The step limit keeps a queue that never empties from hanging the test; the check after the
    // loop then reports it.
    for (int s = 0; s < 200 && q.hasPending(); ++s) q.take(in);
    EXPECT_FALSE(q.hasPending());
    EXPECT_FALSE(in.pointerHeld);
}

TEST(Backend_InputQueue, KeysAndApplicationEventsGoToTheNextStepOnly) {
    InputQueue q;
    q.keyDown(key::Space);
    q.keyDown(key::letter('d'));
    q.paused();
    q.quit();
    EXPECT_TRUE(q.hasAppEvents());
    FrameInput a = step(q);
    EXPECT_TRUE(a.pressKey);
    EXPECT_FALSE(a.backKey);
    EXPECT_TRUE(a.paused);
    EXPECT_TRUE(a.quit);
    // keyPressed answers for the step just taken, so it is asked after take() and before the next
    // one. Upper and lower case name the same key.
    EXPECT_TRUE(q.keyPressed(key::letter('D')));
    EXPECT_FALSE(q.keyPressed(key::letter('e')));
    EXPECT_FALSE(q.hasAppEvents());

    FrameInput b = step(q);
    EXPECT_FALSE(b.pressKey || b.paused || b.quit);
    EXPECT_FALSE(q.keyPressed(key::letter('d')));

    struct KeyCase {
        int code;
        bool press, back;
    };
    // Return and Escape style keys set one flag each, and a plain letter sets neither. The last
    // two codes, one negative and one very large, must pass through without setting a flag.
    const KeyCase keys[] = {{key::Return, true, false}, {key::KeypadEnter, true, false},  {key::Escape, false, true},
                            {key::Back, false, true},   {key::letter('a'), false, false}, {-5, false, false},
                            {9999, false, false}};
    for (const KeyCase& k : keys) {
        SCOPED_TRACE(k.code);
        q.keyDown(k.code);
        FrameInput in = step(q);
        EXPECT_EQ(in.pressKey, k.press);
        EXPECT_EQ(in.backKey, k.back);
    }
}
