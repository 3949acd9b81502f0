/*
 * Checks how pointer travel becomes a named message and when that message is delivered. The
 * classification functions are called directly with swipe vectors around their limits. The handler
 * tests feed presses and releases to an engine frame by frame, and a recording component on the
 * receiving object collects what arrives. A shared flag answers the engine's question whether the
 * pointer is over the interface, so a test can change it between press and release.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/FrameInput.h"
#include "engine/log/Log.h"
#include "src/input/InputHandler.h"
#include "src/input/InputHandler1.h"

namespace {

class Inbox : public eng::ComponentOf<Inbox> {
public:
    std::vector<std::string> got;
    const char* typeName() const override { return "Inbox"; }
    const eng::CallTable* calls() const override {
        // Messages are found by name, so a method missing from this table would never be recorded.
        // The table is static because the caller gets a pointer to it.
        static const eng::CallTable table{
            eng::call<&Inbox::OnTap>("OnTap"),
            eng::call<&Inbox::OnSwipeLeft>("OnSwipeLeft"),
            eng::call<&Inbox::OnSwipeRight>("OnSwipeRight"),
            eng::call<&Inbox::OnSwipeUp>("OnSwipeUp"),
            eng::call<&Inbox::OnSwipeDown>("OnSwipeDown"),
        };
        return &table;
    }
    void OnTap() { got.push_back("OnTap"); }
    void OnSwipeLeft() { got.push_back("OnSwipeLeft"); }
    void OnSwipeRight() { got.push_back("OnSwipeRight"); }
    void OnSwipeUp() { got.push_back("OnSwipeUp"); }
    void OnSwipeDown() { got.push_back("OnSwipeDown"); }
};

// Travel must exceed the amount: with amount 1, x = 1 is still a tap and 1.01 is a swipe. Vertical
// travel has no say, so {0, 400} is a tap and {1.01, 300} goes right.
TEST(Input_Classify, HorizontalTravelPicksTheMessage) {
    struct Case {
        eng::Vec2 swipe;
        float amount;
        const char* message;
    } cases[] = {
        {{0, 0}, 1, "OnTap"},        {{1, 0}, 1, "OnTap"},          {{-1, 0}, 1, "OnTap"},   {{2, 0}, 1, "OnSwipeRight"},
        {{-2, 0}, 1, "OnSwipeLeft"}, {{0, 400}, 1, "OnTap"},        {{0, -400}, 1, "OnTap"}, {{1.01f, 300}, 1, "OnSwipeRight"},
        {{40, 0}, 50, "OnTap"},      {{-60, 5}, 50, "OnSwipeLeft"},
    };
    for (auto& c : cases) EXPECT_STREQ(InputHandler::Classify(c.swipe, c.amount), c.message) << c.swipe.x << "," << c.swipe.y;
}

// A vertical swipe needs y beyond the 0.4 passed in and x within less than 0.5; a horizontal one
// needs x beyond 150 and y short of 200. What fits neither is a tap, even {151, 200}. Being over
// the interface suppresses only the tap.
TEST(Input_Classify, TouchVariantPicksFourDirections) {
    struct Case {
        eng::Vec2 swipe;
        bool overUi;
        const char* message;  // null: nothing is sent
    } cases[] = {
        {{0, 1}, false, "OnSwipeUp"},
        {{0.49f, 300}, false, "OnSwipeUp"},
        {{0, 0.4f}, false, "OnTap"},
        {{0.5f, 300}, false, "OnTap"},
        {{0, -1}, false, "OnSwipeDown"},
        {{-0.2f, -0.41f}, false, "OnSwipeDown"},
        {{-151, 0}, false, "OnSwipeLeft"},
        {{-150, 0}, false, "OnTap"},
        {{151, 199}, false, "OnSwipeRight"},
        {{151, 200}, false, "OnTap"},
        {{0, 0}, true, nullptr},
        {{200, 0}, true, "OnSwipeRight"},
        {{0, 5}, true, "OnSwipeUp"},
    };
    for (auto& c : cases) {
        const char* got = InputHandler1::Classify(c.swipe, 0.4f, c.overUi);
        if (!c.message) EXPECT_EQ(got, nullptr);
        else EXPECT_STREQ(got, c.message) << c.swipe.x << "," << c.swipe.y;
    }
}

// 1.25 is exact in binary, so this is a true tie: it goes to the even digit, 1.2, where rounding
// halves up would give 1.3.
TEST(Input_Classify, SwipeIsShownWithOneDecimal) { EXPECT_EQ(InputHandler::FormatSwipe({1.25f, -30}), "(1.2, -30.0)"); }

struct Input_Handler : ::testing::Test {
    eng::Engine engine;
    bool overUi = false;
    InputHandler* handler = nullptr;
    Inbox* inbox = nullptr;

    void SetUp() override {
        eng::log().clear();
        // The flag is read at each hit test, so a change to it holds from the next frame on.
        engine.setPointerHitTest([this](eng::Vec2) { return overUi; });
        auto& target = engine.createObject("Canvas");
        inbox = &target.addComponent<Inbox>();
        handler = &engine.createObject("InputHandler").addComponent<InputHandler>();
        handler->MessageTarget = &target;
        engine.frame({});
    }
    void down(eng::Vec2 p) {
        eng::FrameInput in;
        in.pointerDown = in.pointerHeld = true;
        in.pointerPos = p;
        engine.frame(in);
    }
    void up(eng::Vec2 p) {
        eng::FrameInput in;
        in.pointerUp = true;
        in.pointerPos = p;
        engine.frame(in);
    }
};

// The horizontal distance between press and release decides, not the time held: 300 to 301 is a
// tap, 300 to 302 a swipe, and 180 frames without movement still a tap.
TEST_F(Input_Handler, PressAndReleaseAcrossFrames) {
    struct Case {
        eng::Vec2 from, to;
        int held;  // frames between press and release
        const char* message;
    } cases[] = {
        {{300, 400}, {301, 400}, 1, "OnTap"},        {{300, 400}, {300, 400}, 180, "OnTap"},  // a long press
        {{300, 400}, {302, 400}, 1, "OnSwipeRight"}, {{300, 400}, {250, 420}, 5, "OnSwipeLeft"},
        {{300, 100}, {300, 800}, 20, "OnTap"},  // a long vertical drag
        {{300, 800}, {300, 100}, 20, "OnTap"},
    };
    for (auto& c : cases) {
        // The cases share one handler and inbox, so each starts with an empty list.
        inbox->got.clear();
        down(c.from);
        for (int i = 0; i < c.held; ++i) {
            eng::FrameInput hold;
            hold.pointerHeld = true;
            hold.pointerPos = c.from;
            engine.frame(hold);
        }
        // Nothing may be sent while the pointer is held; the message comes with the release.
        EXPECT_TRUE(inbox->got.empty());
        up(c.to);
        ASSERT_EQ(inbox->got.size(), 1u);
        EXPECT_EQ(inbox->got[0], c.message);
        // The release also forgets the press, so the next case cannot measure from an old
        // position.
        EXPECT_FALSE(handler->mouseDown);
        EXPECT_EQ(handler->firstPressPos, (eng::Vec2{0, 0}));
    }
    EXPECT_EQ(InputHandler::_instance, handler);
}

// The ignored release leaves the press open, so the second release completes the tap without a new
// press.
TEST_F(Input_Handler, ReleaseOverTheInterfaceSendsNothingAndKeepsThePress) {
    down({100, 100});
    overUi = true;
    up({100, 100});
    EXPECT_TRUE(inbox->got.empty());
    EXPECT_TRUE(handler->mouseDown);
    overUi = false;
    up({100, 100});
    EXPECT_EQ(inbox->got, (std::vector<std::string>{"OnTap"}));
}

TEST_F(Input_Handler, ReleaseWhileDetectionIsOffSendsNothing) {
    handler->CAN_DETECT_INPUT = false;
    down({100, 100});
    up({100, 100});
    EXPECT_TRUE(inbox->got.empty());
    EXPECT_TRUE(handler->mouseDown);
    handler->CAN_DETECT_INPUT = true;
    // This press replaces the one left open at x = 100. Measured from the old position, the
    // release at 200 would be a swipe to the right.
    down({200, 100});
    up({200, 100});
    EXPECT_EQ(inbox->got, (std::vector<std::string>{"OnTap"}));
}

// A release counts only while mouseDown is set, so clearing the flag is enough to cancel a press.
TEST_F(Input_Handler, AClearedPressSendsNothing) {
    down({100, 100});
    handler->mouseDown = false;  // a panel opened
    up({100, 100});
    EXPECT_TRUE(inbox->got.empty());
}

TEST_F(Input_Handler, WithoutATargetTheHandlersOwnObjectGetsTheMessages) {
    auto& own = handler->gameObject().addComponent<Inbox>();
    handler->MessageTarget = nullptr;
    down({10, 10});
    up({10, 10});
    EXPECT_EQ(own.got, (std::vector<std::string>{"OnTap"}));
    EXPECT_TRUE(inbox->got.empty());
    // A target without the operation drops the message silently.
    inbox->gameObject().setActive(true);
    handler->MessageTarget = &engine.createObject("Deaf");
    down({10, 10});
    up({10, 10});
    // SetUp cleared the log, so a size of 0 means the undelivered message left no line either.
    EXPECT_EQ(eng::log().size(), 0u);
}

TEST(Input_Handler1, PressOverTheInterfaceSendsNoTap) {
    eng::Engine engine;
    bool overUi = false;
    engine.setPointerHitTest([&](eng::Vec2) { return overUi; });
    auto& o = engine.createObject("Touch");
    auto& inbox = o.addComponent<Inbox>();
    auto& h = o.addComponent<InputHandler1>();
    engine.frame({});
    // The ui argument holds for the press frame only; the release is always off the interface. The
    // result therefore depends on where the stroke began.
    auto stroke = [&](eng::Vec2 a, eng::Vec2 b, bool ui) {
        overUi = ui;
        eng::FrameInput d;
        d.pointerDown = d.pointerHeld = true;
        d.pointerPos = a;
        engine.frame(d);
        overUi = false;
        eng::FrameInput u;
        u.pointerUp = true;
        u.pointerPos = b;
        engine.frame(u);
    };
    stroke({100, 100}, {100, 100}, true);
    EXPECT_TRUE(inbox.got.empty());
    // The flag from the press must be down again after the release, or the next tap would be
    // swallowed too.
    EXPECT_FALSE(h.isPointerOverUI);
    stroke({100, 100}, {100, 100}, false);
    stroke({100, 100}, {100, 300}, false);
    stroke({300, 100}, {100, 100}, true);
    // Four strokes give three messages: the first tap is missing, while the last stroke, 200 to
    // the left, is sent although it also began over the interface.
    EXPECT_EQ(inbox.got, (std::vector<std::string>{"OnTap", "OnSwipeUp", "OnSwipeLeft"}));
}

}  // namespace
