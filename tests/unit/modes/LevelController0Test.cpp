/*
 * Checks the classic mode's level controller at two depths. Tests on the bare scene set score,
 * step and colour count by hand, call one operation and read back the ring list and the ball, so
 * no run has to be played. Tests on the booted main scene start a run through the game controller,
 * step frames at 60 per second and follow a contact through scoring, speed-up, death and reset.
 * Contacts are mostly reported directly to the controller, which is why many tests switch the
 * ball's collider off first. Several flags are static, so a test that changes one puts it back.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/tween/Tweens.h"
#include "src/scenario/GameStateDump.h"
#include "tests/unit/modes/ClassicFixture.h"

using namespace classic;
using Ring_Type = RingBase::Ring_Type;

namespace {

// The bare scene with a hand-made score record. The controller's draws depend on that record, so
// tests write currentScore there directly.
struct Modes_Classic : SceneFixture {
    std::unique_ptr<PlayerData> record;
    void SetUp() override {
        SceneFixture::SetUp();
        record = std::make_unique<PlayerData>();
        // Six different colours, one more than the largest ring needs, so a draw of five distinct
        // ones can be met and compared by value.
        lc->colorPaletteNew = {A, B, C, D, E, F};
        ball->gameObject().setActive(false);  // no contacts unless a test makes them
    }
    Ring& spawn() {
        lc->SpawnRing();
        return *lc->ringsList.back();
    }
};

TEST_F(Modes_Classic, ColourCountStepsWithTheScore) {
    // The rows pin both sides of each threshold. Up to 5 the count is 3; from 6 to 10 it swaps
    // between 3 and 4; from 11 to 24 it is 3, 4 or 5 but never the current one; from 25 to 49 it
    // is 4 or 5, again not the current one; from 50 on, 4 or 5 may repeat.
    struct Case {
        int score;
        int current;
        std::set<int> allowed;
    } cases[] = {
        {0, 3, {3}},     {5, 4, {3}},     {6, 3, {4}},  {6, 4, {3}},  {10, 4, {3}},    {11, 3, {4, 5}},  {24, 4, {3, 5}},
        {24, 5, {3, 4}}, {25, 3, {4, 5}}, {25, 4, {5}}, {49, 5, {4}}, {50, 4, {4, 5}}, {120, 5, {4, 5}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE("score " + std::to_string(c.score) + " from " + std::to_string(c.current));
        std::set<int> seen;
        // The result is random and the whole set has to match, so both values must turn up; at
        // even odds, 60 draws miss one about once in 2^59. The current count is put back each
        // round because the call overwrites it and the next draw depends on it.
        for (int i = 0; i < 60; ++i) {
            record->currentScore = c.score;
            lc->maxColorsInRing = c.current;
            lc->SetMaxColorsInRing();
            seen.insert(lc->maxColorsInRing);
        }
        EXPECT_EQ(seen, c.allowed);
    }
}

TEST_F(Modes_Classic, SpawnsDistinctPaletteColoursOnTheMatchingTemplate) {
    struct Case {
        int colors;
        // Three colours go on the six-piece template, so there are two pieces for each colour;
        // four and five colours get one piece each.
        size_t pieces;
    } cases[] = {{3, 6}, {4, 4}, {5, 5}};
    for (auto& c : cases) {
        lc->maxColorsInRing = c.colors;
        Ring& r = spawn();
        EXPECT_EQ(r.spr.size(), c.pieces);
        EXPECT_EQ(r.ringColors.size(), size_t(c.colors));
        // A std::set needs an ordering, which a vector of floats brings with it, so each colour is
        // stored as its four channels.
        std::set<std::vector<float>> distinct;
        for (auto& col : r.ringColors) distinct.insert({col.r, col.g, col.b, col.a});
        EXPECT_EQ(distinct.size(), size_t(c.colors));
        EXPECT_GE(r.transform().localRotation, 0);
        EXPECT_LT(r.transform().localRotation, 300);
    }
}

TEST_F(Modes_Classic, FirstRingColoursTheBallWithOneOfItsColours) {
    Ring& r = spawn();
    EXPECT_FALSE(lc->firstRing);
    const eng::Color shown = ball->GetShownColor();
    EXPECT_NE(std::find(r.ringColors.begin(), r.ringColors.end(), shown), r.ringColors.end());
    EXPECT_EQ(ball->currentColor, shown);
}

TEST_F(Modes_Classic, NewColourDiffersFromTheShownOne) {
    Ring& r = spawn();
    r.ringColors = {A, B, C};
    // The ball goes back to B each round, since the previous draw moved it away. If B were not
    // excluded, an even draw from three colours would pass all 50 rounds only about twice in a
    // billion.
    for (int i = 0; i < 50; ++i) {
        ball->UpdateColor(B);
        lc->UpdateCharColor();
        EXPECT_NE(ball->GetShownColor(), B);
    }
}

// Broken data: every colour of the front ring is the ball's own. The draw gives up instead of
// hanging; with one other colour on the ring, that one is taken.
TEST_F(Modes_Classic, TheColourDrawEndsOnARingOfTheBallsOwnColour) {
    Ring& r = spawn();
    ball->UpdateColor(A);
    r.ringColors = {A, A, A};
    lc->UpdateCharColor();
    EXPECT_EQ(ball->GetShownColor(), A);
    // A single even draw would hit B once in 81, yet the first call has to deliver it. The draw
    // must therefore go on well past the ball's own colour before it gives up.
    r.ringColors.assign(80, A);
    r.ringColors.push_back(B);
    lc->UpdateCharColor();
    EXPECT_EQ(ball->GetShownColor(), B);
}

// Mended: with no ring in the list the ball keeps its colour and nothing is read out of range.
TEST_F(Modes_Classic, UpdateCharColorWithoutARingKeepsTheColour) {
    ball->UpdateColor(D);
    lc->UpdateCharColor();
    EXPECT_EQ(ball->GetShownColor(), D);

    // The last ring leaving the list recolours nothing either.
    spawn();
    // Set after the spawn, because the first ring of a run recolours the ball itself.
    ball->UpdateColor(D);
    lc->RemoveRing();
    EXPECT_TRUE(lc->ringsList.empty());
    EXPECT_EQ(ball->GetShownColor(), D);
    lc->RemoveRing();  // and a removal from an empty list does nothing
    EXPECT_TRUE(lc->ringsList.empty());
}

// An obstacle ring at the front gives the ball no colour. With nothing behind it the call leaves
// the ball alone and schedules itself again; once a second ring is in the list, the colour comes
// from that one.
TEST_F(Modes_Classic, ObstacleInFrontTakesTheColourOfTheRingBehind) {
    lc->SpawnWithBonusSlotColor(Ring_Type::obstacle, 5, A);
    ball->UpdateColor(F);
    lc->UpdateCharColor();
    EXPECT_EQ(ball->GetShownColor(), F);
    EXPECT_TRUE(lc->isInvoking("UpdateCharColor"));

    Ring& behind = spawn();
    // The allowed colours are written as channels: {0, 1, 0, 1} is B, {0, 0, 1, 1} is C and {1, 0,
    // 1, 1} is F, the colour the ball is given before each call.
    struct Case {
        std::vector<eng::Color> colors;
        std::set<std::vector<float>> allowed;
    } cases[] = {
        {{A, B, C}, {{0, 1, 0, 1}, {0, 0, 1, 1}}},  // never the first entry
        {{C}, {{0, 0, 1, 1}}},                      // mended: one entry is taken
        {{}, {{1, 0, 1, 1}}},                       // mended: none leaves the colour
    };
    for (auto& c : cases) {
        behind.ringColors = c.colors;
        for (int i = 0; i < 20; ++i) {
            ball->UpdateColor(F);
            lc->UpdateCharColor();
            eng::Color s = ball->GetShownColor();
            EXPECT_TRUE(c.allowed.count({s.r, s.g, s.b, s.a}));
        }
    }
}

TEST_F(Modes_Classic, RainbowRingsComeEveryFifthStepOnceThereIsAScore) {
    // A step divisible by five is not enough: step 5 with score 0 gives an ordinary ring, while
    // step 5 with score 4 gives the rainbow.
    struct Case {
        int step, score;
        bool rainbow;
    } cases[] = {{5, 4, true}, {10, 9, true}, {5, 0, false}, {4, 3, false}, {6, 5, false}, {1, 0, false}};
    for (auto& c : cases) {
        lc->scoreStep = c.step;
        record->currentScore = c.score;
        Ring& r = spawn();
        EXPECT_EQ(r.ringType == Ring_Type::rainbow, c.rainbow) << c.step << " " << c.score;
    }
    // Two spawns before the next scored contact: both rainbow rings.
    lc->scoreStep = 5;
    // Spawning does not advance scoreStep; a scored contact does. The step stays at 5 between
    // these two spawns, so the second one meets the same condition.
    record->currentScore = 4;
    EXPECT_EQ(spawn().ringType, Ring_Type::rainbow);
    EXPECT_EQ(spawn().ringType, Ring_Type::rainbow);
}

TEST_F(Modes_Classic, SpeedMessagesStepAndResetTheBall) {
    // The speed is negative, so going faster means a lower value: five steps of 0.015 take -3.7 to
    // -3.775.
    ball->degreesPerSecond = -3.7f;
    for (int i = 0; i < 5; ++i) engine.sendMessage(&lc->gameObject(), "SpeedIncreaser");
    EXPECT_NEAR(ball->degreesPerSecond, -3.7 - 5 * 0.015, 1e-5);
    engine.sendMessage(&lc->gameObject(), "SpeedReset");
    EXPECT_FLOAT_EQ(ball->degreesPerSecond, -3.7f);
}

TEST_F(Modes_Classic, EveryNamedOperationOfTheContractAnswers) {
    // These operations are reached by their text names, so a renamed or unregistered one would
    // still compile and only show up as a failed lookup.
    const char* names[] = {"GameStart",
                           "SpeedIncreaser",
                           "SpeedReset",
                           "ResumeGame",
                           "ChangeBallColor",
                           "Reset",
                           "ResetToContinue",
                           "UpdateCharColor",
                           "RemoveRing",
                           "SpawnRing",
                           "UpdateCurrentRingAfterTutorialSuccessfull",
                           "CleanUp"};
    for (const char* n : names) EXPECT_TRUE(lc->calls()->find(eng::Name(n))) << n;
    // This one takes an argument, so it is sent for real; the bare name "Star" has to come back
    // with the sprite folder in front of it.
    EXPECT_TRUE(engine.sendMessage(&lc->gameObject(), "UpdateCharSprite", eng::Arg("Star")));
    EXPECT_EQ(ball->GetSprite(), "CharSprites/Chars_General/Star");
}

// The game controller's side of the contract, on the real main scene.
struct Modes_ClassicRun : GameFixture {
    void SetUp() override {
        GameFixture::SetUp();
        boot();
    }
    // Two frames are enough for the first ring to be in the list, which the tests below count on.
    void start() {
        gc().GameStart();
        frames(2);
    }
    // A contact of the ball with piece `k` of the front ring, with the ball's colour or not.
    void touch(bool match, int k = 0) {
        Ring* front = lc().FrontRing();
        // A failed ASSERT leaves only this helper, not the test that called it, so the calling
        // test would carry on without the contact.
        ASSERT_NE(front, nullptr);
        RingPiece* p = front->spr[size_t(k)].get();
        eng::Color ballColor = match ? p->color : eng::Color{0.1f, 0.2f, 0.3f, 1};
        lc().CharCollision(*p, ballColor);
    }
};

TEST_F(Modes_ClassicRun, FirstRingComesAtOnceThenEveryIntervalTimesTheDivider) {
    // The list size serves as the spawn counter here, so no contact may take a ring out while the
    // frames are counted.
    ball().circleCollider->setEnabled(false);
    gc().GameStart();
    int spawnedAt[3] = {-1, -1, -1};
    int seen = 0;
    for (int f = 1; f <= 300 && seen < 3; ++f) {
        frames(1);
        if (int(lc().ringsList.size()) > seen) spawnedAt[seen++] = f;
    }
    ASSERT_EQ(seen, 3);
    EXPECT_LE(spawnedAt[0], 2);
    // 1.6 s times 1.3 is 2.08 s, or 124.8 frames. The tolerance of 1.5 frames accepts gaps of 124
    // to 126.
    EXPECT_NEAR((spawnedAt[1] - spawnedAt[0]) / 60.0, 1.6 * 1.3, 1.5 / 60);
    EXPECT_NEAR((spawnedAt[2] - spawnedAt[1]) / 60.0, 1.6 * 1.3, 1.5 / 60);
}

// A spawn comes in the first frame after the interval, however the float product of the
// interval rounds: at fast speed 1.6 s lands on frame 96 exactly and frame 97 spawns.
struct Modes_ClassicInterval : GameFixture {
    void expectInterval(bool fast, int interval) {
        boot(fast);
        ball().circleCollider->setEnabled(false);
        gc().GameStart();
        int spawnedAt[3] = {-1, -1, -1};
        int seen = 0;
        for (int f = 1; f <= 400 && seen < 3; ++f) {
            frames(1);
            if (int(lc().ringsList.size()) > seen) spawnedAt[seen++] = f;
        }
        ASSERT_EQ(seen, 3);
        EXPECT_EQ(spawnedAt[1] - spawnedAt[0], interval);
        EXPECT_EQ(spawnedAt[2] - spawnedAt[1], interval);
    }
};
// 2.08 s is 124.8 frames, so the interval is first covered at frame 125 and the ring comes in
// frame 126.
TEST_F(Modes_ClassicInterval, Normal) { expectInterval(false, 126); }
TEST_F(Modes_ClassicInterval, Fast) { expectInterval(true, 97); }

TEST_F(Modes_ClassicRun, HaltedPlayFreezesTheSpawnInterval) {
    ball().circleCollider->setEnabled(false);
    start();
    ASSERT_EQ(lc().ringsList.size(), 1u);
    // 0.5 s of the 2.08 s interval, then a halt of 2 s: 1.58 s are left afterwards.
    seconds(0.5);
    GameController::CAN_TAKE_INPUT = false;
    seconds(2.0);
    EXPECT_EQ(lc().ringsList.size(), 1u);
    GameController::CAN_TAKE_INPUT = true;
    // 1.45 s is still short of the 1.58 s left; the further 0.2 s makes 1.65 s and passes it. Had
    // the halt counted, the second ring would already be there.
    seconds(1.45);
    EXPECT_EQ(lc().ringsList.size(), 1u);
    seconds(0.2);
    EXPECT_EQ(lc().ringsList.size(), 2u);
}

TEST_F(Modes_ClassicRun, MultiplierRules) {
    ball().circleCollider->setEnabled(false);
    start();
    // A matching contact earns the multiplier's worth.
    lc().scoreMultiplier = 3;
    touch(true);
    EXPECT_EQ(pd().currentScore, 3);
    // The step moves from 1 to 2 although the score rose by 3: it counts scored contacts, not
    // points.
    EXPECT_EQ(lc().scoreStep, 2);
    EXPECT_TRUE(lc().ringsList.empty());

    // A rainbow contact raises the multiplier only.
    lc().SpawnRainbowRing();
    const float speed = ball().degreesPerSecond;
    const int colours = lc().maxColorsInRing;
    touch(true);
    EXPECT_EQ(lc().scoreMultiplier, 4);
    EXPECT_EQ(pd().currentScore, 3);
    EXPECT_EQ(lc().scoreStep, 2);
    EXPECT_EQ(lc().maxColorsInRing, colours);
    EXPECT_FLOAT_EQ(ball().degreesPerSecond, speed);

    // A shielded mismatch earns exactly 1 and uses up the shield.
    lc().SpawnRing();
    ball().EnableShiled();
    touch(false);
    // The multiplier stands at 4 here, so 3 + 1 = 4 shows that the shield's point is not
    // multiplied; otherwise the score would be 7.
    EXPECT_EQ(pd().currentScore, 4);
    EXPECT_FALSE(ball().shieldEnabled);
    EXPECT_FALSE(lc().gameEnd);

    // A continue keeps the multiplier; a reset does not.
    lc().ResetToContinue();
    EXPECT_EQ(lc().scoreMultiplier, 4);
    EXPECT_EQ(lc().scoreStep, 1);
    EXPECT_EQ(lc().maxColorsInRing, 3);
    EXPECT_TRUE(lc().firstRing);
    lc().Reset();
    EXPECT_EQ(lc().scoreMultiplier, 1);
}

TEST_F(Modes_ClassicRun, ScoringSpeedsTheBallUpThroughTheGameController) {
    ball().circleCollider->setEnabled(false);
    start();
    const float before = ball().degreesPerSecond;
    for (int i = 0; i < 5; ++i) {
        // Each spawn adds a ring behind the one left from before, so the touch lands on the older
        // ring. That matters in the last round: with step 5 and score 4 the new ring is a rainbow,
        // which would earn no point, but the contact still meets the ordinary ring spawned at step
        // 4.
        lc().SpawnRing();
        touch(true);
    }
    EXPECT_EQ(pd().currentScore, 5);
    EXPECT_NEAR(ball().degreesPerSecond, before - 5 * 0.015, 1e-5);
}

TEST_F(Modes_ClassicRun, AContactWithAResolvedRingOrNoRingIsIgnored) {
    ball().circleCollider->setEnabled(false);
    start();
    Ring* front = lc().FrontRing();
    RingPiece* p = front->spr[0].get();
    front->RemoveColliders();
    lc().CharCollision(*p, eng::Color{0.1f, 0.2f, 0.3f, 1});
    EXPECT_FALSE(lc().gameEnd);
    lc().Reset();
    // Cleared so that the piece itself cannot be the reason the contact is ignored; only the empty
    // ring list is left to explain it.
    p->collided = false;
    lc().CharCollision(*p, eng::Color{0.1f, 0.2f, 0.3f, 1});
    EXPECT_FALSE(lc().gameEnd);
}

TEST_F(Modes_ClassicRun, DeathWithoutNetworkEndsTheRun) {
    network().setReachable(false);
    start();
    touch(false);
    EXPECT_TRUE(lc().gameEnd);
    EXPECT_FALSE(lc().StartSpawn);
    EXPECT_TRUE(ball().isDead);
    EXPECT_EQ(gc().CurrentGameState, GameController::CurrentState::MainMenu);
    EXPECT_TRUE(gc().isInvoking("GameEnd"));
    EXPECT_TRUE(ball().isInvoking("ReverseAnim"));
    EXPECT_FALSE(gc().isInvoking("ShowSaveMeFeature"));
    // The rings stand still and turn grey.
    Ring* front = lc().FrontRing();
    const float scale = front->transform().localScale.x;
    seconds(1.25);
    EXPECT_FLOAT_EQ(front->transform().localScale.x, scale);
    // The drawn colour and the piece's own colour are separate fields. Greying changes the sprite
    // only, so the piece keeps the colour it was laid with.
    EXPECT_EQ(front->spr[0]->spr->color, GameController::DEFAULT_GRAY_COLOR);
    EXPECT_EQ(front->spr[0]->color == GameController::DEFAULT_GRAY_COLOR, false);
}

TEST_F(Modes_ClassicRun, DeathEndingFollowsNetworkContinuesAndVideo) {
    struct Case {
        bool online, dev;
        int respawns;
        GameController::CurrentState state;
    } cases[] = {
        {true, true, 0, GameController::CurrentState::RewardPanel},
        {true, true, 2, GameController::CurrentState::MainMenu},
        {false, true, 0, GameController::CurrentState::MainMenu},
        {true, false, 0, GameController::CurrentState::MainMenu},  // no rewarded video ready
    };
    // All rows share one booted game, so each round first undoes the last: rings and run state are
    // reset, time passes, and the started flag, the continue count and pending calls are set
    // afresh before the new run.
    for (auto& c : cases) {
        lc().Reset();
        seconds(1.2);
        network().setReachable(c.online);
        engine.setDevelopmentMode(c.dev);
        gc().isGameStarted = false;
        gc().RespawnDone = c.respawns;
        gc().cancelInvoke();
        start();
        touch(false);
        EXPECT_EQ(gc().CurrentGameState, c.state);
        const bool saveMe = c.state == GameController::CurrentState::RewardPanel;
        EXPECT_EQ(gc().isInvoking("ShowSaveMeFeature"), saveMe);
        EXPECT_EQ(gc().isInvoking("GameEnd"), !saveMe);
        EXPECT_EQ(ball().isInvoking("ReverseAnim"), !saveMe);
        // The ending scheduled by this row must not come due during the next row's wait or be
        // mistaken for that row's own.
        gc().cancelInvoke();
    }
}

// Mended: once dead, a second fatal report in the same contact step cannot end the run again.
TEST_F(Modes_ClassicRun, OneDeathPerRun) {
    network().setReachable(false);
    start();
    lc().SpawnRing();
    touch(false);
    ASSERT_TRUE(lc().gameEnd);
    Ring* second = lc().ringsList[1].get();
    lc().CharCollision(*second->spr[0].get(), eng::Color{0.1f, 0.2f, 0.3f, 1});
    // The piece is not even marked as touched, so the report was dropped before any of the contact
    // was resolved.
    EXPECT_FALSE(second->spr[0]->collided);
}

TEST_F(Modes_ClassicRun, TutorialMismatchIsForgiven) {
    ball().circleCollider->setEnabled(false);
    start();
    GameController::IS_TUTORIAL_MODE = true;
    touch(false);
    EXPECT_FALSE(lc().gameEnd);
    // The mismatch still takes the ring away; it just brings neither a point nor a death.
    EXPECT_TRUE(lc().ringsList.empty());
    EXPECT_EQ(pd().currentScore, 0);
    // The flag is static and outlives this fixture; left on, it would forgive the deaths later
    // tests in the same process rely on.
    GameController::IS_TUTORIAL_MODE = false;
}

TEST_F(Modes_ClassicRun, ThemeChangeTakesThePublishedPalette) {
    ASSERT_FALSE(gc().SelectedColorPallete.empty());
    gc().SelectedColorPallete = {F, E, D, C, B, A};
    engine.sendMessage(&lc().gameObject(), "ChangeBallColor");
    EXPECT_EQ(lc().colorPaletteNew, (std::vector<eng::Color>{F, E, D, C, B, A}));
    // The ball takes the first colour of the selected theme's day palette.
    EXPECT_EQ(ball().GetShownColor(), config.themes[0].day[0]);
    EXPECT_EQ(ball().currentColor, config.themes[0].day[0]);
}

TEST_F(Modes_ClassicRun, RingsSpawnAndShrinkInAHeadlessRun) {
    ball().circleCollider->setEnabled(false);
    ASSERT_TRUE(gc().levelControllerBound());
    start();
    EXPECT_TRUE(lc().StartSpawn);
    // Rings come at about 0 s and 2.08 s and the third only after 4.16 s, so 3 s leaves exactly
    // two, the older one further shrunk.
    seconds(3);
    ASSERT_EQ(lc().ringsList.size(), 2u);
    EXPECT_LT(lc().ringsList[0]->transform().localScale.x, lc().ringsList[1]->transform().localScale.x);
    EXPECT_LT(lc().ringsList[0]->transform().localScale.x, 0.6f);
}

TEST_F(Modes_ClassicRun, DumpSectionsShowTheRun) {
    ball().circleCollider->setEnabled(false);
    start();
    const LevelBase* bound = gc().levelController.get();
    ASSERT_EQ(bound, &lc());
    auto level = twq::GameStateDump::level();
    EXPECT_EQ(level["controller"], "LevelController0");
    EXPECT_EQ(level["startSpawn"], true);
    EXPECT_EQ(level["maxColorsInRing"], 3);
    EXPECT_EQ(level["palette"].size(), lc().colorPaletteNew.size());
    auto rings = twq::GameStateDump::rings();
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_EQ(rings[0]["kind"], "Ring");
    EXPECT_EQ(rings[0]["type"], "normal");
    EXPECT_EQ(rings[0]["colors"].size(), 3u);
    EXPECT_EQ(rings[0]["pieces"].size(), 6u);
    EXPECT_EQ(rings[0]["pieces"][0]["collided"], false);
    auto b = twq::GameStateDump::ball();
    EXPECT_EQ(b["active"], true);
    EXPECT_EQ(b["isDead"], false);
    // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
    // sprite's own name open.
    EXPECT_EQ(b["sprite"].get<std::string>().rfind("CharSprites/Chars_General/", 0), 0u);
}

TEST_F(Modes_ClassicRun, ARunEndsAndTheNextOneStartsClean) {
    network().setReachable(false);
    start();
    // With the multiplier at 2, the one matching contact earns 2 points, and that is the amount
    // found in currency at the end, after the score itself is back to 0.
    lc().scoreMultiplier = 2;
    touch(true);
    // The matching contact removed the only ring, so another is needed for the fatal one.
    lc().SpawnRing();
    touch(false);
    ASSERT_TRUE(lc().gameEnd);
    // Long enough for the scheduled end of the run and the reset after it; nothing here calls them
    // by hand.
    seconds(3);
    EXPECT_EQ(gc().CurrentGameState, GameController::CurrentState::MainMenu);
    EXPECT_FALSE(gc().isGameStarted);
    EXPECT_FLOAT_EQ(ball().degreesPerSecond, -3.7f);
    EXPECT_FALSE(ball().isDead);
    EXPECT_TRUE(lc().ringsList.empty());
    EXPECT_EQ(lc().scoreMultiplier, 1);
    EXPECT_EQ(pd().currentScore, 0);
    EXPECT_EQ(pd().currency, 2);

    start();
    EXPECT_FALSE(lc().gameEnd);
    EXPECT_EQ(lc().ringsList.size(), 1u);
    EXPECT_EQ(gc().CurrentGameState, GameController::CurrentState::Playing);
}

}  // namespace
