#include <gtest/gtest.h>

#include "tests/unit/escape/EscapeFixture.h"

using namespace escape;

namespace {

// The game controller's side of the escape mode, on the real main scene.
struct Escape_Run : GameFixture {
    void SetUp() override {
        GameFixture::SetUp();
        boot();
        network().setReachable(false);  // no save-me offer unless a test wants one
        gc().GameStart();
        frames(2);
        GameController::BALL_MOVING = false;  // the ball stays at 180 degrees
    }
    void TearDown() override { GameController::BALL_MOVING = true; }
};

TEST_F(Escape_Run, EachShapeThatShrinksAwayScoresOne) {
    ASSERT_EQ(lc().ringsList.size(), 1u);
    lc().ringsList.front()->transform().localScale = {0.1005f, 0.1005f, 0.1005f};
    SceneFixture::Kind0At(lc(), 0.1005f, 0);
    const float speed = ball().degreesPerSecond;
    frames(1);
    EXPECT_TRUE(lc().ringsList.empty());
    EXPECT_EQ(pd().currentScore, 2);
    // The game controller's speed-up after every point has nothing to do here.
    EXPECT_FLOAT_EQ(ball().degreesPerSecond, speed);
}

// Mended: two walls reached in the same frame end the run once: one death, the coins of the run
// paid once, one run counted.
TEST_F(Escape_Run, TwoWallsInOneFrameEndTheRunOnce) {
    pd().currentScore = 7;
    const int coins = pd().currency;
    const int plays = pd().lifeTimePlays;
    SceneFixture::Kind0At(lc(), kOverBallScale, kWallAtBall);
    SceneFixture::Kind0At(lc(), kOverBallScale + 0.01f, kWallAtBall + 10);
    frames(1);
    ASSERT_TRUE(lc().gameEnd);
    EXPECT_EQ(gc().CurrentGameState, GameController::CurrentState::MainMenu);
    seconds(1.5);
    EXPECT_FALSE(gc().isGameStarted);
    EXPECT_EQ(pd().currency, coins + 7);
    EXPECT_EQ(pd().lifeTimePlays, plays);
}

TEST_F(Escape_Run, DeathEndingFollowsNetworkContinuesAndVideo) {
    struct Case {
        bool online, dev;
        int respawns;
        bool saveMe;
    } cases[] = {{true, true, 0, true}, {true, true, 2, false}, {false, true, 0, false}, {true, false, 0, false}};
    for (auto& c : cases) {
        network().setReachable(c.online);
        engine.setDevelopmentMode(c.dev);
        gc().RespawnDone = c.respawns;
        gc().isGameStarted = true;
        lc().gameEnd = false;
        lc().GameEnd();
        EXPECT_EQ(gc().CurrentGameState,
                  c.saveMe ? GameController::CurrentState::RewardPanel : GameController::CurrentState::MainMenu);
        EXPECT_EQ(gc().isInvoking("ShowSaveMeFeature"), c.saveMe);
        EXPECT_EQ(gc().isInvoking("GameEnd"), !c.saveMe);
        EXPECT_EQ(ball().isInvoking("ReverseAnim"), !c.saveMe);
        gc().cancelInvoke();
        ball().cancelInvoke();
    }
}

TEST_F(Escape_Run, BestScoreKeysAreModeThreesPerSpeed) {
    EXPECT_EQ(PlayerData::HighScoreKey(3, false), "highScore3False");
    EXPECT_EQ(PlayerData::HighScoreKey(3, true), "highScore3True");
    engine.prefs().setInt("highScore3False", 41);
    gc().UpdateHighScores();
    EXPECT_EQ(pd().highScore, 41);
}

}  // namespace
