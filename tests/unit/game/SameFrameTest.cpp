// Two things in one frame: a pause (focus loss, the back key) with a death, with the save-me
// countdown running out, with the end of the 3-2-1; and a tap with a death. Whatever the order,
// the run ends as it should (score and coins stored, the menu back) or goes on as it should.
#include <gtest/gtest.h>

#include <functional>

#include "src/player/StoredKeys.h"
#include "src/ui/UIController.h"
#include "src/uikit/GModeUI.h"
#include "tests/unit/modes/ClassicFixture.h"

namespace {

using State = GameController::CurrentState;
using After = GameController::_PlayerState;

// Runs its action in its per-frame call, after the ball's (it is made later): a death there is
// the contact of that frame.
class InFrame : public eng::ComponentOf<InFrame> {
public:
    std::function<void()> action;
    const char* typeName() const override { return "InFrame"; }
    void update() override {
        if (auto a = std::move(action)) a();
        action = nullptr;
    }
};

struct Game_SameFrame : classic::GameFixture {
    InFrame* hook = nullptr;

    void SetUp() override {
        GameFixture::SetUp();
        boot();
        hook = &engine.createObject("hook").addComponent<InFrame>();
        ball().circleCollider->setEnabled(false);
    }
    // A run with 5 points, from 100 coins, started from the menu.
    void startRun() {
        for (int i = 0; i < 60 * 5 && !ui().canStartGame; ++i) frames(1);
        ASSERT_TRUE(ui().canStartGame);
        pd().currency = 100;
        gc().GameStart();
        frames(2);
        ASSERT_FALSE(ui().canStartGame);
        gc().UpdateScore(5, 0);
        ASSERT_EQ(pd().currentScore, 5);
    }
    // One frame, with these application events and this action at the time of its contacts.
    void frameWith(eng::FrameInput in, std::function<void()> action) {
        hook->action = std::move(action);
        engine.frame(in);
    }
    static eng::FrameInput focusLost() {
        eng::FrameInput in;
        in.focusLost = true;
        return in;
    }
    void die() { lc().GameEnd(); }
    UIController& ui() { return *UIController::_instance; }
    bool PauseMenuUp() { return ui().PauseMenu.active(); }
    // The run is over and stored, and the menu takes the next tap.
    void expectRunEndedAndMenuBack() {
        for (int i = 0; i < 60 * 6 && !ui().canStartGame; ++i) frames(1);
        EXPECT_TRUE(ui().canStartGame) << "the menu came back";
        EXPECT_FLOAT_EQ(engine.timeScale(), 1);
        EXPECT_FALSE(gc().isGameStarted);
        EXPECT_EQ(gc().CurrentGameState, State::MainMenu);
        EXPECT_EQ(pd().currency, 105);
        EXPECT_EQ(StoredKeys::ReadInt("currency"), 105);
        EXPECT_EQ(StoredKeys::ReadInt(PlayerData::HighScoreKey(0, false)), 5);
        EXPECT_FALSE(PauseMenuUp());
        EXPECT_TRUE(GameController::CAN_TAKE_INPUT);
        EXPECT_TRUE(GameController::BALL_MOVING);
    }
};

TEST_F(Game_SameFrame, FocusLostInTheFrameOfADeathWithoutAContinue) {
    network().setReachable(false);
    startRun();
    frameWith(focusLost(), [this] { die(); });
    // Paused where the death stood: the pause menu waits for the player.
    seconds(3);
    EXPECT_TRUE(PauseMenuUp());
    EXPECT_FLOAT_EQ(engine.timeScale(), 0);
    ui().ReadyBtn();
    expectRunEndedAndMenuBack();
}

TEST_F(Game_SameFrame, BackKeyInTheFrameOfADeathWithoutAContinue) {
    network().setReachable(false);
    startRun();
    frameWith({}, [this] {
        gc().PauseGame();
        die();
    });
    seconds(1);
    // The back key leaves the pause as Ready does; it never counts towards quitting.
    eng::FrameInput back;
    back.backKey = true;
    engine.frame(back);
    EXPECT_FALSE(PauseMenuUp());
    expectRunEndedAndMenuBack();
    EXPECT_FALSE(engine.quitRequested());
}

TEST_F(Game_SameFrame, APauseRightAfterTheDeathDoesNotHoldTheRun) {
    network().setReachable(false);
    startRun();
    frameWith({}, [this] {
        die();
        gc().PauseGame();
    });
    expectRunEndedAndMenuBack();
}

TEST_F(Game_SameFrame, FocusLostInTheFrameTheSaveMeCountdownRunsOut) {
    engine.setDevelopmentMode(true);  // the offer without a video
    startRun();
    die();
    ASSERT_EQ(gc().CurrentGameState, State::RewardPanel);
    for (int i = 0; i < 60 * 8 && !(gc().saveMeCountBool && gc().count <= 0); ++i) frames(1);
    ASSERT_TRUE(gc().saveMeCountBool);
    ASSERT_LE(gc().count, 0);
    // The countdown's last step comes in the frame of the pause: the offer is declined.
    frameWith(focusLost(), nullptr);
    EXPECT_EQ(gc().CurrentGameState, State::MainMenu);
    seconds(1);
    EXPECT_TRUE(PauseMenuUp());
    ui().ReadyBtn();
    expectRunEndedAndMenuBack();
}

// The resume's 3-2-1 ends in the frame of a new pause, or the frame before or after it: the
// run is paused again, and Ready brings it back with everything moving.
TEST_F(Game_SameFrame, APauseAroundTheEndOfTheCountdown) {
    startRun();
    gc().PauseGame();
    ui().ReadyBtn();
    int end = 0;
    for (; end < 60 * 5 && engine.timeScale() == 0; ++end) frames(1);
    ASSERT_FLOAT_EQ(engine.timeScale(), 1) << "the countdown ends";
    // Measured; now each offset from that frame in a run of its own.
    for (int offset : {-1, 0, 1}) {
        SCOPED_TRACE(offset);
        gc().PauseGame();
        ui().ReadyBtn();
        frames(end - 1 + offset);
        frameWith(focusLost(), nullptr);
        EXPECT_TRUE(PauseMenuUp());
        EXPECT_FLOAT_EQ(engine.timeScale(), 0);
        EXPECT_FALSE(GameController::BALL_MOVING);
        ui().ReadyBtn();
        seconds(3.2);
        EXPECT_FALSE(PauseMenuUp());
        EXPECT_FLOAT_EQ(engine.timeScale(), 1);
        EXPECT_TRUE(GameController::BALL_MOVING);
        EXPECT_TRUE(GameController::CAN_TAKE_INPUT);
        EXPECT_EQ(gc().CurrentGameState, State::Playing);
        EXPECT_EQ(gc().After321State, After::None);
    }
}

TEST_F(Game_SameFrame, ATapInTheFrameOfADeath) {
    network().setReachable(false);
    startRun();
    eng::FrameInput tap;
    tap.pointerDown = tap.pointerHeld = true;
    tap.pointerPos = {320, 300};
    frameWith(tap, [this] { die(); });
    eng::FrameInput up;
    up.pointerUp = true;
    engine.frame(up);
    EXPECT_TRUE(ball().isDead);
    expectRunEndedAndMenuBack();
}

}  // namespace
