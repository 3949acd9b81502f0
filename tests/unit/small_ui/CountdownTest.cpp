/*
 * Checks the 3-2-1 countdown that runs between a pause and play going on. The fixture boots the
 * game and builds the countdown under its Canvas; showing the object starts the count, which runs
 * on unscaled time because the game clock is stopped. At the end it acts on After321State: a
 * pending Resuming is cleared, the time scale goes back to 1 and the ball and input flags come on.
 */
#include <gtest/gtest.h>

#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"
#include "src/ui/_321.h"
#include "tests/unit/game/GameFlowFixture.h"

namespace {

using Resume = GameController::_PlayerState;

struct SmallUi_Countdown : GameFlowFixture {
    _321* countdown = nullptr;
    void SetUp() override {
        GameFlowFixture::SetUp();
        boot();
        countdown = &Build321(engine, *engine.find("Canvas"));
    }
    eng::GameObject& object() { return countdown->gameObject(); }
    // Looks at the whole hierarchy, so a digit counts as off while the countdown itself is hidden.
    // A missing child also reads as off.
    bool digitOn(const char* name) {
        eng::GameObject* d = object().findChild(name);
        return d && d->activeInHierarchy();
    }
    // The state a pause leaves and Ready sets up: the game clock stopped, the countdown shown.
    void pauseAndShow() {
        gc().CurrentGameState = GameController::CurrentState::Playing;
        gc().After321State = Resume::Resuming;
        GameController::BALL_MOVING = false;
        GameController::CAN_TAKE_INPUT = false;
        engine.setTimeScale(0);
        // Shown last, so the pending state and the stopped clock are in place when the count
        // begins.
        object().setActive(true);
    }
};

TEST_F(SmallUi_Countdown, CountsThreeTwoOneOnUnscaledTimeAndThenResumes) {
    EXPECT_FALSE(object().activeSelf()) << "waits to be shown";
    pauseAndShow();
    const double gameTime = engine.time();
    struct Step {
        // Each look falls in the middle of a digit's second, clear of the changes at 1, 2 and 3.
        double at;
        const char* on;
    } steps[] = {{0.5, "Count3"}, {1.5, "Count2"}, {2.5, "Count1"}};
    double t = 0;
    for (const Step& s : steps) {
        seconds(s.at - t);
        t = s.at;
        SCOPED_TRACE(s.on);
        for (const char* d : {"Count3", "Count2", "Count1"}) EXPECT_EQ(digitOn(d), d == s.on) << d;
        EXPECT_EQ(gc().After321State, Resume::Resuming);
        EXPECT_EQ(engine.timeScale(), 0);
    }
    ASSERT_NE(object().findChild("Count2"), nullptr);
    EXPECT_EQ(object().findChild("Count2")->getComponent<eng::Text>()->text, "2");
    EXPECT_EQ(engine.time(), gameTime) << "game time stood still throughout";

    // 2.5 s have passed, so this reaches 3.05 s, just beyond the end.
    seconds(0.55);
    EXPECT_EQ(gc().After321State, Resume::None);
    EXPECT_EQ(engine.timeScale(), 1);
    EXPECT_TRUE(GameController::BALL_MOVING);
    EXPECT_TRUE(GameController::CAN_TAKE_INPUT);
}

TEST_F(SmallUi_Countdown, ShowingItAgainStartsFromThree) {
    pauseAndShow();
    seconds(1.5);
    object().setActive(false);  // a second pause hides it mid-count
    object().setActive(true);
    frames(1);
    EXPECT_TRUE(digitOn("Count3"));
    EXPECT_FALSE(digitOn("Count2"));
    // Counted from the second showing, this is a little under 3 s, and the next 0.3 s go past it.
    // Had the first 1.5 s been kept, the state would already be None here.
    seconds(2.8);
    EXPECT_EQ(gc().After321State, Resume::Resuming) << "three full seconds from the new start";
    seconds(0.3);
    EXPECT_EQ(gc().After321State, Resume::None);
}

TEST_F(SmallUi_Countdown, AnimEndDoesNothingWithNothingPending) {
    gc().After321State = Resume::None;
    engine.setTimeScale(0);
    object().setActive(true);
    // Long enough to pass the end of the count; the clock must stay stopped because nothing was
    // waiting to resume.
    seconds(3.5);
    EXPECT_EQ(engine.timeScale(), 0);
    EXPECT_EQ(gc().After321State, Resume::None);
}

TEST_F(SmallUi_Countdown, AnObjectWithoutTheAnimationStillEnds) {
    auto& bare = engine.createObject("Bare321", engine.find("Canvas"));
    // Switched off before the component goes on, so that the count starts with the setActive(true)
    // below and the 2.9 s and 3.1 s looks are measured from there.
    bare.setActive(false);
    bare.addComponent<_321>();
    gc().After321State = Resume::Resuming;
    engine.setTimeScale(0);
    bare.setActive(true);
    seconds(2.9);
    EXPECT_EQ(gc().After321State, Resume::Resuming);
    seconds(0.2);
    EXPECT_EQ(gc().After321State, Resume::None);
    EXPECT_EQ(engine.timeScale(), 1);
}

}  // namespace
