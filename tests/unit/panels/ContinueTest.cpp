// The continue after death from the game controller's side: the save-me panel's buttons, the
// development shortcut, the score through the continue, and the ways out of a pause taken while
// the offer or the continue is under way.
#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "src/ui/CharactersUI.h"
#include "src/uikit/GModeUI.h"
#include "tests/unit/ads/AdsFixture.h"
#include "tests/unit/modes/ClassicFixture.h"

namespace {

using State = GameController::CurrentState;
using After = GameController::_PlayerState;
using Rewarded = Ads_Controller::Rewarded;

bool Logged(const std::string& line) {
    for (const auto& l : eng::log().lastLines(eng::log().size()))
        if (l == line) return true;
    return false;
}

// The main scene with a recording mode controller, a run under way and its ball just dead with a
// rewarded video ready on Alpha: the mode controller has decided on the offer.
struct Panels_SaveMe : AdsFixture {
    RecordingMode* mode = nullptr;

    void SetUp() override {
        AdsFixture::SetUp();
        settleDayNight();
        mode = &bindRecorder();
        gc().isGameStarted = true;
        gc().CurrentGameState = State::RewardPanel;
        ready("Alpha", "rewarded");
        ASSERT_TRUE(gc().CheckRewardedVideo());
    }
    void offer() {
        gc().ShowSaveMeFeature();
        frames(1);
    }
    // Ready, then the 3-2-1 countdown to its end.
    void readyAndCount() {
        ui().ReadyBtn();
        seconds(3.1);
    }
};

TEST_F(Panels_SaveMe, TheWatchButtonPlaysTheRespawnVideoAndCountsTheContinue) {
    offer();
    EXPECT_TRUE(ui().SaveMeMenu.active());
    EXPECT_TRUE(ui().SaveMeMenu.interactable());
    EXPECT_TRUE(gc().saveMeCountBool);

    ui().SaveMeBtn();
    EXPECT_EQ(onScreen(), "Alpha rewarded");
    EXPECT_EQ(ads().RewardedCondition, Rewarded::Respawn);
    EXPECT_EQ(gc().CurrentGameState, State::Respawning);
    EXPECT_EQ(gc().RespawnDone, 1);
    EXPECT_FALSE(gc().saveMeCountBool);
    EXPECT_FALSE(ui().SaveMeMenu.interactable());
    // The countdown stands still while the video plays.
    float fill = ui().SaveMeBtnFill.fill();
    frames(30);
    EXPECT_FLOAT_EQ(ui().SaveMeBtnFill.fill(), fill);
    EXPECT_EQ(gc().CurrentGameState, State::Respawning);

    screen().finish();
    frames(1);
    EXPECT_FALSE(ui().SaveMeMenu.active());
    EXPECT_TRUE(ui().PauseMenu.active());
}

TEST_F(Panels_SaveMe, ADevelopmentRunGoesStraightToThePauseMenuWithoutAVideo) {
    engine.setDevelopmentMode(true);
    offer();
    ui().SaveMeBtn();
    EXPECT_EQ(onScreen(), "");
    EXPECT_TRUE(screen().shown().empty());
    EXPECT_FALSE(ui().SaveMeMenu.active());
    EXPECT_TRUE(ui().PauseMenu.active());
    EXPECT_EQ(gc().After321State, After::Respawning);
    EXPECT_EQ(gc().CurrentGameState, State::Respawning);
    EXPECT_EQ(gc().RespawnDone, 1);

    readyAndCount();
    EXPECT_EQ(gc().CurrentGameState, State::Playing);
    EXPECT_EQ(mode->count("ResumeGame"), 1);
    EXPECT_EQ(mode->count("ResetToContinue"), 1);
}

TEST_F(Panels_SaveMe, TheContinueKeepsTheScoreAndCountsANewPlay) {
    pd().currentScore = 37;
    int plays = pd().lifeTimePlays;
    offer();
    ui().SaveMeBtn();
    screen().finish();
    frames(1);
    readyAndCount();
    EXPECT_EQ(gc().After321State, After::None);
    EXPECT_FALSE(gc().isGameStarted);
    EXPECT_TRUE(Logged("Continue Game"));
    seconds(0.55);
    EXPECT_TRUE(gc().isGameStarted);
    EXPECT_EQ(mode->count("GameStart"), 1);
    EXPECT_EQ(pd().currentScore, 37);
    EXPECT_EQ(pd().lifeTimePlays, plays + 1);
}

TEST_F(Panels_SaveMe, CancelEndsTheRunAndSendsResumeGame) {
    offer();
    ui().CancelBtn();
    EXPECT_EQ(gc().CurrentGameState, State::MainMenu);
    EXPECT_FALSE(gc().saveMeCountBool);
    EXPECT_FALSE(ui().SaveMeMenu.active());
    EXPECT_FALSE(gc().isGameStarted);
    EXPECT_EQ(mode->count("ResumeGame"), 1);
    EXPECT_EQ(mode->count("SpeedReset"), 1);
    EXPECT_TRUE(screen().shown().empty());
}

// The video ended without its reward; the pause is the way on. The offer must not stay over the
// run, and the late reward of that video must not bring the pause menu into it.
TEST_F(Panels_SaveMe, ThePauseLeadsOnFromAVideoWithoutItsReward) {
    offer();
    ui().SaveMeBtn();
    screen().skip();
    frames(2);
    EXPECT_TRUE(ui().SaveMeMenu.active());
    EXPECT_EQ(ads().RewardedCondition, Rewarded::Respawn);

    gc().PauseGame();
    EXPECT_EQ(engine.timeScale(), 0);
    readyAndCount();
    EXPECT_EQ(gc().CurrentGameState, State::Playing);
    EXPECT_FALSE(ui().SaveMeMenu.active());
    EXPECT_EQ(ads().RewardedCondition, Rewarded::None);

    ads().RewardEvent();
    EXPECT_FALSE(ui().PauseMenu.active());
}

// A pause while the video plays holds every tween; the continue lets them go.
TEST_F(Panels_SaveMe, TweensHeldByAPauseDuringTheContinueRunAgainAfterIt) {
    offer();
    ui().SaveMeBtn();
    auto& probe = engine.createObject("Probe");
    eng::TweenOptions unscaled;
    unscaled.time = eng::TimeBase::Unscaled;
    eng::scaleTo(probe, {2, 2, 2}, 0.5f, unscaled);
    gc().PauseGame();
    seconds(1);
    EXPECT_FLOAT_EQ(probe.transform.localScale.x, 1);
    screen().finish();
    frames(1);
    readyAndCount();
    ASSERT_EQ(gc().CurrentGameState, State::Playing);
    seconds(0.6);
    EXPECT_FLOAT_EQ(probe.transform.localScale.x, 2);
}

}  // namespace

namespace classic {
namespace {

// The real classic mode: a pause while the offer is up, then Ready.
struct Panels_PauseDuringOffer : GameFixture {
    void SetUp() override {
        GameFixture::SetUp();
        boot();
        twq::ScriptedAds::setReady(engine.services(), "Alpha", "rewarded", true);
        seconds(3);  // the menu comes in
        ASSERT_TRUE(UIController::_instance->canStartGame);
        gc().GameStart();
        seconds(4);  // rings come
        ASSERT_FALSE(lc().GetRings().empty());
        lc().GameEnd();  // the ball dies
        ASSERT_EQ(gc().CurrentGameState, GameController::CurrentState::RewardPanel);
        seconds(1.4);
        ASSERT_TRUE(UIController::_instance->SaveMeMenu.active());
    }
    std::vector<float> ringScales() {
        std::vector<float> out;
        for (RingBase* r : lc().GetRings()) out.push_back(r->gameObject().transform.localScale.x);
        return out;
    }
};

TEST_F(Panels_PauseDuringOffer, ReadyLetsTheOffersTweensGoAndKeepsTheRingsOfTheDeathStill) {
    UIController& ui = *UIController::_instance;
    std::vector<float> before = ringScales();
    gc().PauseGame();
    seconds(1);
    ui.ReadyBtn();
    EXPECT_EQ(engine.timeScale(), 1);
    EXPECT_FALSE(GameController::CAN_TAKE_INPUT);
    EXPECT_FALSE(GameController::BALL_MOVING);
    // The hint's endless pulse, started with the first menu, runs again.
    float hint = ui.tts.alpha();
    seconds(1);
    EXPECT_EQ(ringScales(), before);
    EXPECT_NE(ui.tts.alpha(), hint);
    // The offer goes on and runs out; the menu that follows pulses its hint.
    seconds(4.5);
    EXPECT_EQ(gc().CurrentGameState, GameController::CurrentState::MainMenu);
}

}  // namespace
}  // namespace classic
