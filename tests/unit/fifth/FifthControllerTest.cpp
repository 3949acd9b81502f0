/*
 * Drives LevelController4 and its ball in two settings: alone in their own scene, and beside the
 * main scene's GameController. The first fixture runs frames or hands contacts straight to
 * CharCollision, then reads the outcome from the ring list, the score fields and the log. The
 * second calls deaths directly and looks at which delayed calls the two controllers have pending.
 * The log and GameController's static flags are shared by the whole process, so set-up has to put
 * them into a known state before a scene is built.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/platform/ScriptedNetwork.h"
#include "engine/platform/Services.h"
#include "engine/prefs/PrefStore.h"
#include "src/characters/Character4.h"
#include "src/config/GameConfig.h"
#include "src/game/GameController.h"
#include "src/modes/LevelController4.h"
#include "src/player/PlayerData.h"
#include "src/rings/Ring.h"
#include "src/rings/RingPiece.h"
#include "src/scenes/FifthControllerScene.h"
#include "src/scenes/MainScene.h"
#include "src/themes/DayNightController.h"

namespace {

using Ring_Type = RingBase::Ring_Type;
// Five different colours, so a contact's match or mismatch depends on the case and not on two
// palette entries being equal.
const eng::Color A{1, 0, 0, 1}, B{0, 1, 0, 1}, C{0, 0, 1, 1}, D{1, 1, 0, 1}, E{0, 1, 1, 1};

// Asking for as many lines as the log holds returns all of it, so a test that counts or rules out
// lines must clear the log first.
std::vector<std::string> Lines() { return eng::log().lastLines(eng::log().size()); }
// Compares whole lines: "Col 1" followed by colours is not found by asking for "Col 1".
bool Logged(const std::string& line) {
    for (const auto& l : Lines())
        if (l == line) return true;
    return false;
}
int CountLogged(const std::string& line) {
    int n = 0;
    for (const auto& l : Lines()) n += l == line;
    return n;
}

// The fifth controller's own scene, alone.
struct Fifth_Scene : ::testing::Test {
    // Declared first and so destroyed last: the record goes before the engine, and lc and ball
    // point at components the engine holds.
    eng::Engine engine;
    GameConfig config = GameConfig::Defaults();
    std::unique_ptr<PlayerData> record;
    LevelController4* lc = nullptr;
    Character4* ball = nullptr;

    void SetUp() override {
        eng::log().clear();
        // Statics outlive the engine of the previous test, so a flag left false there would halt
        // this one.
        GameController::CAN_TAKE_INPUT = true;
        GameController::BALL_MOVING = true;
        GameController::IS_TUTORIAL_MODE = false;
        buildFifthControllerScene(engine, config);
        record = std::make_unique<PlayerData>();
        lc = engine.find("LevelController")->getComponent<LevelController4>();
        ball = lc->character.get();
        // Replaced before the first frame and before any ring is spawned, so the rings in these
        // tests draw on the five known colours.
        lc->colorPalette = {A, B, C, D, E};
        frames(1);
    }
    void TearDown() override {
        GameController::CAN_TAKE_INPUT = true;
        GameController::BALL_MOVING = true;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame({});
    }
};

TEST_F(Fifth_Scene, SpawnsAtOnceThenOnARepeatThatHaltedPlayDoesNotHold) {
    // With the collider off no ring can touch the ball, so no contact removes a ring or ends the
    // run while the spawn interval is measured.
    ball->circleCollider->setEnabled(false);
    lc->GameStart();
    EXPECT_TRUE(Logged("GameStarted"));
    frames(1);
    ASSERT_EQ(lc->ringsList.size(), 1u);
    EXPECT_TRUE(Logged("maxColorsInRing3"));
    // Its rings look for a classic controller, and there is none here.
    EXPECT_EQ(lc->ringsList.front()->levelController.get(), nullptr);
    // Halts play after the first ring; the second must still arrive on time.
    GameController::CAN_TAKE_INPUT = false;
    int at = 1;
    // The bound of 300 frames, 5 s, makes a missing second ring fail the check below instead of
    // looping for ever.
    while (lc->ringsList.size() < 2 && at < 300) {
        frames(1);
        ++at;
    }
    // The first ring came on frame 1, so at - 1 is the gap in frames. 1.6 * 1.3 = 2.08 s is 124.8
    // frames, and the tolerance of 1.5 frames accepts 124 to 126.
    EXPECT_NEAR((at - 1) / 60.0, 1.6 * 1.3, 1.5 / 60);
    // The first ring coloured the ball with one of its colours.
    const auto& colors = lc->ringsList.front()->ringColors;
    EXPECT_NE(std::find(colors.begin(), colors.end(), ball->color), colors.end());
}

// Each row gives a contact and its full outcome. A shielded mismatch, for example, logs "Col 3"
// like a fatal one, yet the ring goes, the score moves one step and the run continues. An obstacle
// of the ball's colour is removed without scoring.
TEST_F(Fifth_Scene, ContactsAreResolvedAsInTheClassicModeWithTheirLogLines) {
    struct Case {
        const char* what;
        Ring_Type type;
        bool match, shield, bonusPiece;
        std::vector<std::string> lines;
        bool removed, dead;
        int scoreSteps, multiplier;
    } cases[] = {
        {"normal, match", Ring_Type::normal, true, false, false, {"Col 0", "Col 4"}, true, false, 1, 1},
        {"normal, mismatch", Ring_Type::normal, false, false, false, {"Col 0", "Col 3"}, false, true, 0, 1},
        {"normal, shielded", Ring_Type::normal, false, true, false, {"Col 0", "Col 3"}, true, false, 1, 1},
        {"rainbow", Ring_Type::rainbow, false, false, false, {"Col 0", "Col 2"}, true, false, 0, 2},
        {"bonus", Ring_Type::bonusRing, false, false, true, {"Col 0", "Col 2"}, true, false, 1, 1},
        {"obstacle, match", Ring_Type::obstacle, true, false, false, {"Col 0", "Col 2"}, true, false, 0, 1},
        {"obstacle, other colour", Ring_Type::obstacle, false, false, false, {"Col 0"}, false, true, 0, 1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        eng::log().clear();
        // A fatal row leaves its ring in the list and gameEnd set. Without these resets front()
        // would be the old ring and the next contact would be ignored as coming after a death.
        lc->Reset();
        lc->gameEnd = false;
        // The rainbow row raises this to 2, which would spoil the multiplier expected of the rows
        // after it.
        lc->scoreMultiplier = 1;
        if (c.type == Ring_Type::rainbow) lc->SpawnRainbowRing();
        else if (c.type == Ring_Type::normal) lc->SpawnRing();
        else lc->SpawnWithBonusSlotColor(c.type, 5, A);
        Ring& front = *lc->ringsList.front();
        RingPiece& piece = *front.spr[c.bonusPiece ? 4 : 0];
        ball->shieldEnabled = c.shield;
        // scoreStep is not reset here, so the row checks the difference across the contact.
        const int step = lc->scoreStep;
        // The mismatch colour is none of the palette's five. The rainbow and bonus rows pass it
        // too, which shows that their rings are removed whatever the ball's colour.
        lc->CharCollision(piece, c.match ? piece.color : eng::Color{0.1f, 0.2f, 0.3f, 1});
        for (const auto& l : c.lines) EXPECT_TRUE(Logged(l)) << l;
        EXPECT_EQ(lc->ringsList.empty(), c.removed);
        EXPECT_EQ(lc->gameEnd, c.dead);
        EXPECT_EQ(lc->scoreStep - step, c.scoreSteps);
        EXPECT_EQ(lc->scoreMultiplier, c.multiplier);
        if (c.shield) {
            EXPECT_FALSE(ball->shieldEnabled);
        }
        if (c.type == Ring_Type::normal) {
            // The line begins with the ball's colour and goes on with a second one, so a prefix is
            // compared; rfind from position 0 matches at the start of the line or not at all.
            std::string prefix = "Col 1" + LevelController4::ColorText(c.match ? piece.color : eng::Color{0.1f, 0.2f, 0.3f, 1});
            bool found = false;
            for (const auto& l : Lines()) found |= l.rfind(prefix, 0) == 0;
            EXPECT_TRUE(found);
        }
    }
    // Every contact writes its first line, even one with a ring already resolved.
    eng::log().clear();
    lc->Reset();
    lc->gameEnd = false;
    lc->SpawnRing();
    RingPiece& piece = *lc->ringsList.front()->spr[0];
    // Marked by hand as already touched. The colours match, so without that mark the contact would
    // remove the ring and the size check below would fail.
    piece.collided = true;
    lc->CharCollision(piece, piece.color);
    EXPECT_EQ(CountLogged("Col 0"), 1);
    EXPECT_FALSE(Logged("Col 1" + LevelController4::ColorText(piece.color) + "  " + LevelController4::ColorText(piece.color)));
    EXPECT_EQ(lc->ringsList.size(), 1u);
}

// Three decimals per channel, so 0.5 is written as 0.500.
TEST_F(Fifth_Scene, ColoursGoToTheLogInTheirTextForm) {
    EXPECT_EQ(LevelController4::ColorText({1, 0, 0.5f, 1}), "RGBA(1.000, 0.000, 0.500, 1.000)");
}

TEST_F(Fifth_Scene, ItHasNoThemeMessageAndItsBallLogsANewPicture) {
    // The message is absent from the call table, so sendMessage reports false; a caller can tell
    // from the result that nobody received it.
    EXPECT_FALSE(lc->calls()->find(eng::Name("ChangeBallColor")));
    EXPECT_FALSE(engine.sendMessage(&lc->gameObject(), "ChangeBallColor"));
    EXPECT_TRUE(engine.sendMessage(&lc->gameObject(), "UpdateCharSprite", eng::Arg("Star")));
    EXPECT_EQ(ball->GetSprite(), "CharSprites/Chars_General/Star");
    EXPECT_TRUE(Logged("UpdateCharacterSprite"));
    // These methods are reached by text, so renaming one without its table entry would still
    // compile and fail at run time.
    for (const char* n : {"GameStart", "SpeedIncreaser", "SpeedReset", "ResumeGame", "Reset", "ResetToContinue", "CleanUp",
                          "SpawnRing", "UpdateCharColor", "RemoveRing"})
        EXPECT_TRUE(lc->calls()->find(eng::Name(n))) << n;
}

TEST_F(Fifth_Scene, TheTrailGoesOnWhileTheBallIsHaltedButNotWhenItIsDead) {
    GameController::BALL_MOVING = false;
    int drops = 0;
    for (int f = 0; f < 60; ++f) {
        const int before = ball->trailIndex;
        frames(1);
        // Counts changes of the index, one at most per frame. 60 frames are 1 s, and 1 / 0.06 is
        // 16.7, so 16 or 17 drops pass.
        drops += ball->trailIndex != before;
    }
    // Every 0.06 s, whatever the speed divider.
    EXPECT_NEAR(drops, 1 / 0.06, 1);
    ball->GameEnd();
    const int at = ball->trailIndex;
    // Ten frames are about 0.17 s, long enough for two drops if the trail were still running.
    frames(10);
    EXPECT_EQ(ball->trailIndex, at);
}

// With the game controller of the main scene.
struct Fifth_Run : ::testing::Test {
    eng::Engine engine;
    GameConfig config = GameConfig::Defaults();

    void SetUp() override {
        eng::log().clear();
        engine.prefs().setInt("keyIsFirstTimeLaunch", 1);
        auto& s = engine.scenes();
        s.add({1, "MainScene", [this](eng::Engine& e) { buildMainScene(e, config); }});
        s.add({20, "FifthControllerScene", [this](eng::Engine& e) { buildFifthControllerScene(e, config); }});
        s.load(1, eng::LoadMode::Single);
        frames(4);
        if (DayNightController::_instance) DayNightController::_instance->IsLerping = false;
        // The main scene loads mode 0; take it out of the way so that "LevelController" is ours.
        GameController::_instance->ClearCurrentGameMode();
        // Gives the old mode's scene time to unload; otherwise the lookup by name could find its
        // controller.
        frames(2);
        // Additive keeps the main scene, and with it the GameController this fixture is about.
        s.load(20, eng::LoadMode::Additive);
        frames(3);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame({});
    }
    GameController& gc() { return *GameController::_instance; }
    LevelController4& lc() { return *engine.find("LevelController")->getComponent<LevelController4>(); }
    eng::ScriptedNetwork& network() { return *engine.services().standIns().network; }
};

// Mended: the continue is offered on the terms of every mode (network, run started, fewer than
// two continues, a video or the development shortcut), and then at once; otherwise the run ends.
TEST_F(Fifth_Run, DeathOffersTheContinueOnlyOnTheUsualTermsAndThenAtOnce) {
    struct Case {
        bool online, dev, started;
        int respawns;
        bool saveMe;
    } cases[] = {{true, true, true, 0, true},
                 {false, true, true, 0, false},
                 {true, true, true, 2, false},
                 {true, false, true, 0, false},
                 {true, true, false, 0, false}};
    // The first row meets all the terms and each later row breaks just one: no network, two
    // continues used, development mode off, run not started. A failing row therefore names the
    // term at fault.
    ASSERT_EQ(lc().gameController.get(), &gc());
    for (auto& c : cases) {
        network().setReachable(c.online);
        engine.setDevelopmentMode(c.dev);
        gc().isGameStarted = c.started;
        gc().RespawnDone = c.respawns;
        gc().saveMeCountBool = false;
        // A death while gameEnd is set is ignored, so it must be cleared for the next row to be
        // resolved.
        lc().gameEnd = false;
        lc().GameEnd();
        EXPECT_EQ(gc().saveMeCountBool, c.saveMe);  // the offer's countdown runs from this moment
        EXPECT_EQ(gc().CurrentGameState,
                  c.saveMe ? GameController::CurrentState::RewardPanel : GameController::CurrentState::MainMenu);
        EXPECT_EQ(gc().isInvoking("GameEnd"), !c.saveMe);
        EXPECT_EQ(lc().character->isInvoking("ReverseAnim"), !c.saveMe);
        // Stops the countdown and drops the pending calls, or isInvoking would report the previous
        // row's ending.
        gc().StopTimer();
        gc().cancelInvoke();
        lc().character->cancelInvoke("ReverseAnim");
    }
}

// Mended: after a death a second fatal contact is not resolved again; the run ends once.
TEST_F(Fifth_Run, ASecondFatalContactAfterADeathIsIgnored) {
    // Without a network there is no offer, so the first death takes the path that schedules
    // GameEnd.
    network().setReachable(false);
    gc().isGameStarted = true;
    lc().gameEnd = false;
    lc().SpawnRing();
    ASSERT_FALSE(lc().ringsList.empty());
    const eng::Color off{0.1f, 0.2f, 0.3f, 1};
    lc().CharCollision(*lc().ringsList.front()->spr[0].get(), off);
    ASSERT_TRUE(lc().gameEnd);
    EXPECT_TRUE(gc().isInvoking("GameEnd"));
    // With the first death's calls dropped, any call found pending at the end could come only from
    // the second.
    gc().cancelInvoke();
    lc().character->cancelInvoke("ReverseAnim");
    // A ring made by name is touched fatally too, and the death is called again: nothing happens.
    ASSERT_TRUE(lc().callByName("SpawnRing"));
    // back() is the ring just made; the one that killed the ball is still in the list.
    RingPiece& second = *lc().ringsList.back()->spr[0].get();
    lc().CharCollision(second, off);
    lc().GameEnd();
    // Still false because the contact is turned away before the piece is marked.
    EXPECT_FALSE(second.collided);
    EXPECT_FALSE(gc().isInvoking("GameEnd"));
    EXPECT_FALSE(lc().character->isInvoking("ReverseAnim"));
}

}  // namespace
