/*
 * Runs the GameController of the real main scene through start-up, runs, deaths, mode switches,
 * pauses and purchases. In most tests a RecordingMode stands where the mode's controller would be,
 * so what is checked is which messages the game controller sends and how often, not how a mode
 * plays. Time moves by whole frames, and delays are checked by stepping just past them. Results
 * that must survive a launch are read back from the preferences. The usual order is to store
 * preferences, boot, let the day and night blend finish, bind the recorder and then start a run,
 * because a start during the blend is ignored.
 */
#include <gtest/gtest.h>

#include "engine/core/Contract.h"
#include "src/ui/CharactersUI.h"
#include "tests/unit/game/GameFlowFixture.h"

namespace {

using State = GameController::CurrentState;
using Game_Flow = GameFlowFixture;

TEST_F(Game_Flow, StartUpReadsTheSpeedAndLoadsModeZero) {
    struct Case {
        int stored;
        float divider;
        bool fast;
    } cases[] = {{0, 1.3f, false}, {1, 1.0f, true}};
    for (auto& c : cases) {
        // Speed is read at start-up, so each row needs a new engine with the preference stored
        // before the scene loads.
        eng::Engine e;
        e.prefs().setInt("isFastMode", c.stored);
        e.prefs().setInt("keyIsFirstTimeLaunch", 1);
        e.scenes().add({1, "MainScene", [this](eng::Engine& en) { buildMainScene(en, config); }});
        // The five modes take build indices 2 to 6, after the main scene's 1.
        for (int m = 0; m < 5; ++m)
            e.scenes().add({2 + m, GameController::ModeSceneName(m), [m](eng::Engine& en) { buildModePlaceholderScene(en, m); }});
        e.scenes().load(1, eng::LoadMode::Single);
        for (int i = 0; i < 3; ++i) e.frame({});
        // The static instance now points at the controller of this row's engine, not at one from
        // the fixture.
        auto& g = *GameController::_instance;
        EXPECT_FLOAT_EQ(g.SpeedDivider, c.divider);
        EXPECT_EQ(g.isFastMode, c.fast);
        EXPECT_TRUE(e.scenes().isLoaded("GameMode_0_Scene"));
        EXPECT_TRUE(g.isInvoking("ShowMenu"));
        ASSERT_NE(PlayerData::instance, nullptr);
        EXPECT_EQ(g.pd.get(), PlayerData::instance);
        // The play button waits for the carousel, which comes with the menu.
        ASSERT_NE(g.btn_CharUnlock.get(), nullptr);
        EXPECT_FALSE(g.btn_CharUnlock->activeSelf());
    }
}

TEST_F(Game_Flow, StaticsStartCleanWithEveryController) {
    // Every static is set to the opposite of its starting value or to an odd one, so a value that
    // start-up forgot to reset shows up below.
    GameController::CAN_TAKE_INPUT = false;
    GameController::BALL_MOVING = false;
    GameController::IS_TUTORIAL_MODE = true;
    GameController::isPaused = true;
    GameController::CHARACTER_SPEED = 9;
    boot();
    EXPECT_TRUE(GameController::CAN_TAKE_INPUT);
    EXPECT_TRUE(GameController::BALL_MOVING);
    EXPECT_FALSE(GameController::IS_TUTORIAL_MODE);
    EXPECT_FALSE(GameController::isPaused);
    EXPECT_FLOAT_EQ(GameController::CHARACTER_SPEED, -3.7f);
    EXPECT_EQ(GameController::DEFAULT_GRAY_COLOR, (eng::Color{0.52f, 0.52f, 0.52f, 1}));
    EXPECT_EQ(GameController::_instance, engine.find("Controllers")->getComponent<GameController>());
}

TEST_F(Game_Flow, GameStartIsIgnoredDuringTheBlendAndDuringARun) {
    boot();
    auto& mode = bindRecorder();
    // Start-up switches to the day look, which blends for a second.
    ASSERT_TRUE(DayNightController::_instance->IsLerping);
    // Refused as a whole: no run, no play counted and no message to the mode.
    gc().GameStart();
    EXPECT_FALSE(gc().isGameStarted);
    EXPECT_EQ(pd().lifeTimePlays, 0);
    EXPECT_EQ(mode.count("GameStart"), 0);

    // Just past the one-second blend, after which the same call is accepted.
    seconds(1.1);
    EXPECT_FALSE(DayNightController::_instance->IsLerping);
    gc().GameStart();
    EXPECT_TRUE(gc().isGameStarted);
    EXPECT_EQ(gc().CurrentGameState, State::Playing);
    EXPECT_EQ(mode.count("GameStart"), 1);
    EXPECT_FALSE(ui().MainMenuCanvas.interactable());
    EXPECT_FALSE(ui().OntapCanvas.interactable());
    for (auto* t : {&gc().DayNightToggle, &gc().RelaxNormalToggle}) {
        ASSERT_TRUE(t->animator);
        EXPECT_EQ(t->animator->currentState(), "FadeIn");
        EXPECT_FLOAT_EQ(t->animator->speed, 2.5f);
    }

    // A second start during the run changes nothing.
    gc().GameStart();
    frames(2);
    EXPECT_EQ(pd().lifeTimePlays, 1);
    EXPECT_EQ(mode.count("GameStart"), 1);
    EXPECT_EQ(reports("GameModeDone"), 1);
}

TEST_F(Game_Flow, ATapBeforeTheModeIsBoundStartsTheRunOnceItIs) {
    boot();
    settleDayNight();
    // Without a binding the run still counts as started; what waits is the GameStart message and
    // the hiding of the hint.
    gc().levelController = nullptr;
    gc().GameStart();
    ui().tts.setActive(true);  // the hint, as it stands while the mode scene loads
    frames(3);
    EXPECT_TRUE(gc().isGameStarted);
    EXPECT_TRUE(ui().tts.active());
    auto& mode = bindRecorder();
    // Binding alone sends nothing. The controller looks for the binding as frames pass, so the
    // message goes out on the next one.
    EXPECT_EQ(mode.count("GameStart"), 0);
    frames(1);
    EXPECT_EQ(mode.count("GameStart"), 1);
    EXPECT_FALSE(ui().tts.active());
}

// Two comparisons are at work: a new record needs a score above the best, while the achievement
// needs only to reach it. From 9 with a best of 10, one more point gives 10: reported, but no
// record. From 3 it gives 4, and neither happens.
TEST_F(Game_Flow, UpdateScoreReportsTheBestOnlyWhenRaised) {
    // best before, score before, offset -> new record shown, score achievement reported
    struct Case {
        int best, before, offset;
        bool raised, reported;
    } cases[] = {
        {10, 9, 1, false, true},   // exactly the best: -1 for the best, achievements still reported
        {10, 10, 1, true, true},   // past it
        {10, 3, 1, false, false},  // below it
        {0, 0, 1, true, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.best << " " << c.before << " +" << c.offset);
        // A new engine per row keeps the stored ring count at 1 and the record flag independent of
        // the row before.
        eng::Engine e;
        registerScenesOn(e);
        e.scenes().load(1, eng::LoadMode::Single);
        for (int i = 0; i < 3; ++i) e.frame({});
        auto& g = *GameController::_instance;
        auto& u = *UIController::_instance;
        auto* obj = e.find("LevelController");
        auto& mode = obj->addComponent<RecordingMode>();
        // Bound by hand, since this row's controller belongs to its own engine and not to the
        // fixture's.
        g.levelController = &mode;
        PlayerData::instance->highScore = c.best;
        PlayerData::instance->currentScore = c.before;
        // A marker text: if it is still there afterwards, the label was not written at all.
        u.bestScoreText.setText("Best unchanged");
        u.newRecord = false;
        // Drops whatever start-up reported, so the counts below belong to this one call.
        AchievementController::_instance->reports.clear();

        g.UpdateScore(c.offset, 2);
        EXPECT_EQ(PlayerData::instance->currentScore, c.before + c.offset);
        EXPECT_EQ(u.scoreText.text(), std::to_string(c.before + c.offset));
        EXPECT_EQ(u.newRecord, c.raised);
        EXPECT_EQ(u.bestScoreText.text(), c.raised ? "Best " + std::to_string(c.before + c.offset) : "Best unchanged");
        int scoreReports = 0, ringReports = 0;
        for (auto& r : AchievementController::_instance->reports) {
            scoreReports += r.op == "ScoreAchievement";
            ringReports += r.op == "TwirqsAchievement";
        }
        EXPECT_EQ(scoreReports, c.reported ? 1 : 0);
        // One ring passed is one report, whatever the score offset, and it does not depend on the
        // best score.
        EXPECT_EQ(ringReports, 1);
        EXPECT_EQ(mode.count("SpeedIncreaser"), 1);
        EXPECT_EQ(e.prefs().getInt("NoOfTwirqsPassed"), 1);
    }
}

TEST_F(Game_Flow, ScoreAchievementsFollowTheMode) {
    boot();
    bindRecorder();
    // Mode 4 has no score achievement, so there the ring report stands alone.
    const char* expected[] = {"ScoreAchievement", "TicTokMode", "InverseMode", "EscapeMode", nullptr};
    for (int m = 0; m < 5; ++m) {
        // Set directly rather than through LoadGameMode, which would drop the recorder's binding.
        gc().currentGameModeIndex = m;
        achievements().reports.clear();
        // Both back to 0, so each mode sees the same step from 0 to 1, which is a new best.
        pd().currentScore = 0;
        pd().highScore = 0;
        gc().UpdateScore(1, 0);
        std::vector<std::string> ops;
        for (auto& r : achievements().reports) ops.push_back(r.op);
        std::vector<std::string> want{"TwirqsAchievement"};
        if (expected[m]) want.push_back(expected[m]);
        EXPECT_EQ(ops, want) << "mode " << m;
    }
}

TEST_F(Game_Flow, PlayTimeIsLookedAtAbove850AndStoredAtGameEnd) {
    engine.prefs().setInt("previousTimeSpent", 800);
    engine.prefs().setInt("keyIsFirstTimeLaunch", 1);
    boot(1);
    bindRecorder();
    // This launch's game time reaches 51 s on frame 3060.
    while (engine.frameCount() < 3059) engine.frame({});
    EXPECT_EQ(reports("CheckTimeAchievement"), 0);
    EXPECT_EQ(gc().totalTimeSpentInGame, 850);
    engine.frame({});
    EXPECT_EQ(gc().totalTimeSpentInGame, 851);
    EXPECT_EQ(reports("CheckTimeAchievement"), 1);
    while (engine.frameCount() < 6000) engine.frame({});
    // Frame 6000 is 100 s into this launch, so the stored total becomes 800 + 100 = 900.
    gc().GameEnd();
    EXPECT_EQ(engine.prefs().getInt("previousTimeSpent"), 900);
}

TEST_F(Game_Flow, AStoredPlayTimeOutOfRangeNeitherGoesNegativeNorWraps) {
    struct Case {
        int stored, previous, total;
    } cases[] = {{-50, 0, 0}, {INT_MAX, INT_MAX, INT_MAX}};
    // A negative stored time counts as 0. INT_MAX must stay put although 120 frames add 2 s; plain
    // int addition would overflow there, and as no int is larger, the "at least" check means
    // exactly INT_MAX.
    for (auto& c : cases) {
        eng::Engine e;
        e.prefs().setInt("previousTimeSpent", c.stored);
        registerScenesOn(e);
        e.scenes().load(1, eng::LoadMode::Single);
        for (int i = 0; i < 120; ++i) e.frame({});
        EXPECT_EQ(GameController::_instance->previousTimeSpent, c.previous);
        EXPECT_GE(GameController::_instance->totalTimeSpentInGame, c.total);
    }
}

TEST_F(Game_Flow, GameEndAndTheReturnToTheMenu) {
    engine.prefs().setInt("currency", 100);
    boot();
    seconds(2.1);  // past the start-up menu
    auto& mode = bindRecorder();
    gc().GameStart();
    // Three points are worth three coins at the end, 100 + 3 = 103, and with nothing stored before
    // they are also the best score.
    gc().UpdateScore(3, 0);
    gc().CurrentGameState = State::MainMenu;  // the mode controller sets it at the death
    gc().GameEnd();
    EXPECT_FALSE(gc().isGameStarted);
    EXPECT_EQ(mode.count("SpeedReset"), 1);
    EXPECT_EQ(pd().currency, 103);
    EXPECT_EQ(engine.prefs().getInt("highScoreFalse"), 3);
    EXPECT_EQ(ui().lastScoreText.text(), "Score 3");
    // The interface returns to the menu 0.1 s later; the menu comes 0.5 s after that.
    frames(7);
    EXPECT_EQ(mode.count("Reset"), 1);
    EXPECT_EQ(pd().currentScore, 0);
    EXPECT_EQ(gc().RespawnDone, 0);
    EXPECT_EQ(engine.prefs().getInt("KEY_TotalGamesPlayedCount"), 1);
    EXPECT_EQ(ui().scoreText.text(), "0");
    EXPECT_TRUE(gc().isInvoking("ShowMenu"));
    // Past the 0.5 s, so the pending call has been made and is gone.
    seconds(0.55);
    EXPECT_FALSE(gc().isInvoking("ShowMenu"));
    // The footer lands 0.85 s later and the menu takes the next tap.
    seconds(0.9);
    EXPECT_TRUE(ui().canStartGame);
}

TEST_F(Game_Flow, BestScoreLabelFollowsTheModeAndSpeedAtOnce) {
    // Mode 0 has no number in its key, the others carry their index, and the speed ends it:
    // "highScore2True" is mode 2 at fast speed.
    engine.prefs().setInt("highScoreFalse", 7);
    engine.prefs().setInt("highScore2False", 12);
    engine.prefs().setInt("highScore2True", 30);
    boot();
    EXPECT_EQ(ui().bestScoreText.text(), "Best 7");
    // No frame is run before the checks, so the label has to change within the call itself.
    gc().LoadGameMode(2);
    EXPECT_EQ(ui().bestScoreText.text(), "Best 12");
    EXPECT_EQ(ui().lastScoreText.text(), "Score 0");
    EXPECT_EQ(pd().highScore, 12);
    gc().isFastMode = true;
    // Loading the same mode again is enough to pick up the other speed's best, 30 instead of 12.
    gc().LoadGameMode(2);
    EXPECT_EQ(pd().highScore, 30);
}

TEST_F(Game_Flow, TheSpeedToggleLoadsTheBestOfTheNewSpeed) {
    engine.prefs().setInt("highScoreFalse", 40);
    engine.prefs().setInt("highScoreTrue", 8);
    boot();
    seconds(2.1);
    EXPECT_EQ(pd().highScore, 40);
    // One tap has to change the flag, the divider, the stored preference and the best score
    // together.
    ui().OnClick_ChangeMode();  // to fast
    EXPECT_TRUE(gc().isFastMode);
    EXPECT_FLOAT_EQ(gc().SpeedDivider, 1.0f);
    EXPECT_EQ(engine.prefs().getInt("isFastMode"), 1);
    EXPECT_EQ(pd().highScore, 8);
    // A fast run of 10 must not store the normal speed's 40 as the fast best.
    bindRecorder();
    gc().GameStart();
    // 10 beats the fast best of 8 and is stored under the fast key, while the normal speed's 40
    // stays as it was.
    gc().UpdateScore(10, 0);
    gc().GameEnd();
    EXPECT_EQ(engine.prefs().getInt("highScoreTrue"), 10);
    EXPECT_EQ(engine.prefs().getInt("highScoreFalse"), 40);
}

TEST_F(Game_Flow, AModeIndexWithoutAScenePlaysClassic) {
    boot();
    // The modes run from 0 to 4, so 7 has no scene and falls back to 0.
    gc().LoadGameMode(7);
    EXPECT_EQ(gc().currentGameModeIndex, 0);
    frames(2);
    EXPECT_TRUE(engine.scenes().isLoaded("GameMode_0_Scene"));
}

TEST_F(Game_Flow, SwitchingModesUnloadsTheOldSceneAndLoadsTheNew) {
    boot();
    auto& mode0 = bindRecorder();
    gc().LoadGameMode(1);
    // The old mode is told to clean up while it is still bound; the binding is dropped in the same
    // call, before its scene has gone.
    EXPECT_EQ(mode0.count("CleanUp"), 1);
    EXPECT_FALSE(gc().levelControllerBound());
    EXPECT_EQ(gc().currentGameModeIndex, 1);
    // Unloading and loading take effect with the frame, not within the call.
    frames(1);
    EXPECT_FALSE(engine.scenes().isLoaded("GameMode_0_Scene"));
    EXPECT_TRUE(engine.scenes().isLoaded("GameMode_1_Scene"));
    // The tik-tok centre image grows over 0.3 s and the carousel goes.
    seconds(0.4);
    EXPECT_FLOAT_EQ(ui().centerImageForTickTok.scale().x, 2);
    EXPECT_FALSE(CharactersUI::_instance->isShowing);

    // Back to a carousel mode: the image shrinks, the carousel turns only in mode 2.
    bindRecorder();
    gc().LoadGameMode(2);
    seconds(0.4);
    EXPECT_FLOAT_EQ(ui().centerImageForTickTok.scale().x, 0);
    EXPECT_TRUE(CharactersUI::_instance->isShowing);
    EXPECT_TRUE(CharactersUI::_instance->rotateEnabled);
    frames(1);
    EXPECT_FALSE(engine.scenes().isLoaded("GameMode_1_Scene"));
    EXPECT_TRUE(engine.scenes().isLoaded("GameMode_2_Scene"));
}

TEST_F(Game_Flow, ACharacterChosenWhileUnboundIsSentWhenTheNextModeLoads) {
    boot();
    gc().levelController = nullptr;
    // With no mode to send to, the name is only remembered, and the call below passes it on.
    gc().UpdateChar("Star");
    EXPECT_EQ(gc().lastUnclockedCharacterName, "Star");
    auto& mode = bindRecorder();
    gc().UpdateLastUnlockedCharacter();
    // The recorder notes a message with its argument after a colon, so this counts "Star" alone.
    EXPECT_EQ(mode.count("UpdateCharSprite:Star"), 1);
    // UpdateSprite waits for a binding and leaves the remembered name alone.
    gc().levelController = nullptr;
    gc().UpdateSprite("Heart");
    // Two frames without a binding must not lose the request; it is sent on the first frame after
    // the mode is back.
    frames(2);
    gc().levelController = &mode;
    frames(1);
    EXPECT_EQ(mode.count("UpdateCharSprite:Heart"), 1);
    EXPECT_EQ(gc().lastUnclockedCharacterName, "Star");
}

TEST_F(Game_Flow, SceneLoadedOfBuildIndexThreeGetsNoCharacter) {
    boot();
    auto& mode = bindRecorder();
    gc().lastUnclockedCharacterName = "Star";
    // Names without "GameMode" keep the binding as it is, so only the build index decides here.
    eng::SceneInfo indexThree{3, "Other", nullptr};
    eng::SceneInfo indexFour{4, "Other", nullptr};
    // The handler is called directly with made-up scenes that differ in nothing but the index: 3
    // sends no character, 4 sends the remembered one.
    gc().OnLevelFinishedLoading(indexThree, eng::LoadMode::Additive);
    EXPECT_EQ(mode.count("UpdateCharSprite:Star"), 0);
    gc().OnLevelFinishedLoading(indexFour, eng::LoadMode::Additive);
    EXPECT_EQ(mode.count("UpdateCharSprite:Star"), 1);
}

TEST_F(Game_Flow, MessagesToAnEmptyModeControllerOnlyLog) {
    // Mode 4's scene carries nothing the game binds: messages find no receiver, nothing crashes
    // (a debug build would stop at the broken contract; here it is broken on purpose, and this
    // fixture's menu has no mode controller either).
    eng::ContractBreaksAllowed allow;
    boot();
    settleDayNight();
    gc().LoadGameMode(4);
    frames(2);
    EXPECT_FALSE(gc().levelControllerBound());
    gc().GameStart();
    gc().UpdateScore(1, 0);
    gc().GameEnd();
    frames(10);
    bool logged = false;
    // Looks for part of a line among the last 200, and |= keeps a hit once there has been one.
    for (auto& l : eng::log().lastLines(200)) logged |= l.find("no mode controller bound") != std::string::npos;
    EXPECT_TRUE(logged);
}

// The flag becomes 1 only for a player who is not signed in while the network is there; being
// offline gives 0, just as being signed in does.
TEST_F(Game_Flow, SignInCheckKeepsTheFlag) {
    struct Case {
        bool signedIn, network;
        int flag;
    } cases[] = {{true, true, 0}, {false, true, 1}, {false, false, 0}};
    for (auto& c : cases) {
        eng::Engine e;
        e.services().standIns().gameServices->setSignedIn(c.signedIn);
        e.services().standIns().network->setReachable(c.network);
        // 5 is neither expected result, so a check that never wrote the flag would fail in all
        // three rows.
        e.prefs().setInt("VantorSign", 5);
        registerScenesOn(e);
        e.scenes().load(1, eng::LoadMode::Single);
        // 16 s of frames, so that the delayed check has been made before the flag is read.
        for (int i = 0; i < 16 * 60; ++i) e.frame({});
        EXPECT_EQ(e.prefs().getInt("VantorSign"), c.flag) << c.signedIn << c.network;
    }
}

TEST_F(Game_Flow, PauseInTheMainMenuOnlySchedulesNotifications) {
    boot();
    auto& notes = *engine.services().standIns().notifications;
    // The back key's pause keeps the player in the game: no reminders.
    gc().PauseGame();
    EXPECT_FALSE(GameController::isPaused);
    EXPECT_TRUE(GameController::CAN_TAKE_INPUT);
    EXPECT_FLOAT_EQ(engine.timeScale(), 1);
    EXPECT_FALSE(ui().PauseMenu.active());
    EXPECT_TRUE(notes.scheduled().empty());
    // Leaving the app does schedule them, and coming back cancels them.
    engine.frame({.focusLost = true});
    EXPECT_FALSE(GameController::isPaused);
    EXPECT_FALSE(notes.scheduled().empty());
    engine.frame({.focusGained = true});
    EXPECT_TRUE(notes.scheduled().empty());
}

TEST_F(Game_Flow, PauseDuringARunAndResumeThroughTheCountdown) {
    boot();
    settleDayNight();
    bindRecorder();
    gc().GameStart();
    // The same loss of focus that only scheduled reminders in the menu now freezes the run, since
    // one is under way.
    engine.frame({.focusLost = true});
    EXPECT_TRUE(GameController::isPaused);
    EXPECT_FALSE(GameController::CAN_TAKE_INPUT);
    EXPECT_FLOAT_EQ(engine.timeScale(), 0);
    EXPECT_TRUE(ui().PauseMenu.active());
    // Leads into the countdown rather than straight back to play; time stays at scale 0 until it
    // has finished.
    ui().ReadyBtn();
    EXPECT_EQ(gc().After321State, GameController::_PlayerState::Resuming);
    EXPECT_TRUE(ui()._321.active());
    // The countdown runs on unscaled time.
    seconds(3.1);
    EXPECT_EQ(gc().After321State, GameController::_PlayerState::None);
    EXPECT_FALSE(ui()._321.active());
    EXPECT_FLOAT_EQ(engine.timeScale(), 1);
    EXPECT_TRUE(GameController::CAN_TAKE_INPUT);
    EXPECT_TRUE(GameController::BALL_MOVING);
}

TEST_F(Game_Flow, CoinsSaturateAndAPurchaseMayTakeThemAll) {
    engine.prefs().setInt("currency", 300);
    boot();
    // One coin too many is refused and nothing is taken; a price equal to the balance is accepted
    // and leaves 0.
    EXPECT_FALSE(gc().PurchaseCharacter(301));
    EXPECT_EQ(pd().currency, 300);
    EXPECT_TRUE(gc().PurchaseCharacter(300));
    EXPECT_EQ(pd().currency, 0);
    EXPECT_EQ(engine.prefs().getInt("currency"), 0);
    gc().UpdateCurrency(INT_MAX);
    // The balance is already INT_MAX, so 1000 more would overflow; it stays at the limit, in
    // memory and in the preferences.
    gc().UpdateCurrency(1000);
    EXPECT_EQ(pd().currency, INT_MAX);
    EXPECT_EQ(engine.prefs().getInt("currency"), INT_MAX);
}

TEST_F(Game_Flow, TryFastPromptComesOnceAtTheSeventhGameAtNormalSpeed) {
    // Two short of the seventh game, so the first call shows that six is not enough and the second
    // that seven is.
    engine.prefs().setInt("KEY_TotalGamesPlayedCount", 5);
    boot();
    gc().ShowAdAfterDie();  // game 6
    EXPECT_EQ(engine.prefs().getInt("TryFastMenuShown"), 0);
    gc().ShowAdAfterDie();  // game 7
    EXPECT_EQ(engine.prefs().getInt("TryFastMenuShown"), 1);
    // The prompt blocks the menu and hides the speed buttons while it is up; 3.8 s later both are
    // back without a tap.
    EXPECT_FALSE(ui().MainMenuCanvas.interactable());
    EXPECT_FALSE(ui().showRelaxNormalBtns);
    seconds(3.8);
    EXPECT_TRUE(ui().MainMenuCanvas.interactable());
    EXPECT_TRUE(ui().showRelaxNormalBtns);
    EXPECT_EQ(engine.prefs().getInt("KEY_TotalGamesPlayedCount"), 7);
}

}  // namespace
