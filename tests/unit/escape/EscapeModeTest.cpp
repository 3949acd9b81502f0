#include <gtest/gtest.h>

#include <set>

#include "engine/tween/Tweens.h"
#include "src/art/EscapeShapeArt.h"
#include "tests/unit/escape/EscapeFixture.h"

using namespace escape;

namespace {

struct Escape_Shapes : SceneFixture {
    void SetUp() override {
        SceneFixture::SetUp();
        ball->gameObject().setActive(false);  // no contacts unless a test makes them
    }
};

TEST_F(Escape_Shapes, ShrinkByAFixedStepPerTickUntilTheyGo) {
    // From scale 1, 0.9 / (0.002 / 1.3) = 585 ticks, one per frame.
    Ring3& s = kind0At(1, 0);
    frames(100);
    EXPECT_NEAR(s.transform().localScale.x, 1 - 100 * 0.002 / 1.3, 1e-4);
    EXPECT_FLOAT_EQ(s.transform().localScale.y, s.transform().localScale.x);
    EXPECT_FLOAT_EQ(s.transform().localScale.z, s.transform().localScale.x);
    int goneAfter = 100;
    while (!lc->ringsList.empty() && goneAfter < 700) {
        frames(1);
        ++goneAfter;
    }
    EXPECT_NEAR(goneAfter, 585, 1);
}

TEST_F(Escape_Shapes, EnteringSpeedsUpOnlyTheFrontShape) {
    Ring3& front = kind0At(0.6f, 0);
    Ring3& behind = kind0At(0.9f, 0);
    lc->UpdateRingSpeed(Ring3::kEnteredSpeed);
    lc->UpdateRingSpeed(Ring3::kEnteredSpeed);  // a second entry sets the same again
    EXPECT_FLOAT_EQ(front.scaleSpeed, 0.009f);
    EXPECT_FLOAT_EQ(behind.scaleSpeed, Ring3::DEFAULT_SPEED);
    frames(10);
    EXPECT_NEAR(front.transform().localScale.x, 0.6 - 10 * 0.009 / 1.3, 1e-4);
    EXPECT_NEAR(behind.transform().localScale.x, 0.9 - 10 * 0.002 / 1.3, 1e-4);
}

// Mended: the shape that shrinks away takes itself out of the list, not the one in front.
TEST_F(Escape_Shapes, TheShapeThatShrinksAwayRemovesItself) {
    Ring3& front = kind0At(0.6f, 0);
    kind0At(0.1005f, 0);  // below 0.1 after one tick
    frames(1);
    ASSERT_EQ(lc->ringsList.size(), 1u);
    EXPECT_EQ(lc->ringsList.front().get(), &front);
    // Mended: nothing in the list, nothing to remove or speed up.
    lc->RemoveRing();
    lc->RemoveRing();
    EXPECT_TRUE(lc->ringsList.empty());
    lc->UpdateRingSpeed(Ring3::kEnteredSpeed);
}

// Mended: a shape knows its controller from the moment it is made, so a tick in the frame it was
// spawned counts; a shape with no controller ticks without effect.
TEST_F(Escape_Shapes, AShapeFindsItsControllerWhenMadeAndWithoutOneStandsStill) {
    eng::GameObject* copy = engine.instantiate(*lc->ShapeTemplate_2.get());
    Ring3* s = copy->getComponent<Ring3>();
    EXPECT_EQ(s->levelController.get(), lc);

    // With no controller to be found, a shape has nobody to score for: its ticks change nothing.
    lc->gameObject().setActive(false);
    Ring3* lonely = engine.instantiate(*lc->ShapeTemplate_1.get())->getComponent<Ring3>();
    lc->gameObject().setActive(true);
    EXPECT_EQ(lonely->levelController.get(), nullptr);
    lonely->levelController = nullptr;
    lonely->StartScaling();
    frames(10);
    EXPECT_FLOAT_EQ(lonely->transform().localScale.x, 1);
}

TEST_F(Escape_Shapes, HaltedPlayFreezesEveryShape) {
    Ring3& s = kind0At(0.5f, 0);
    GameController::CAN_TAKE_INPUT = false;
    frames(30);
    EXPECT_FLOAT_EQ(s.transform().localScale.x, 0.5f);
    GameController::CAN_TAKE_INPUT = true;
    frames(1);
    EXPECT_LT(s.transform().localScale.x, 0.5f);
}

TEST_F(Escape_Shapes, KindsNeverRepeatAndNeverStartAtZero) {
    struct Case {
        int kinds;
        std::set<int> seen;
    } cases[] = {{6, {1, 2, 3, 4, 5, 0}}, {3, {0, 1, 2}}, {2, {0, 1}}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.kinds);
        lc->totalShapes = c.kinds;
        lc->lastIndex = 0;
        int previous = lc->GetShapeIndex();
        EXPECT_NE(previous, 0);
        std::set<int> seen{previous};
        for (int i = 0; i < 200; ++i) {
            int k = lc->GetShapeIndex();
            EXPECT_NE(k, previous);
            EXPECT_EQ(lc->lastIndex, k);
            if (c.kinds == 2) {
                EXPECT_EQ(k, 1 - previous);  // they alternate
            }
            previous = k;
            seen.insert(k);
        }
        EXPECT_EQ(seen, c.seen);
    }
    // Mended: with one kind (or none) that kind is taken instead of drawing for ever.
    for (int kinds : {1, 0}) {
        lc->totalShapes = kinds;
        EXPECT_EQ(lc->GetShapeIndex(), 0);
        EXPECT_EQ(lc->GetShapeIndex(), 0);
    }
}

TEST_F(Escape_Shapes, SpawnedShapesTakeTheirKindsTemplateAPaletteColourAndATurn) {
    std::set<int> kinds;
    for (int i = 0; i < 40; ++i) {
        lc->SpawnRing();
        Ring3& s = *lc->ringsList.back();
        EXPECT_EQ(s.shape, lc->lastIndex);
        EXPECT_EQ(s.gameObject().name, "ShapeTemplate_" + std::to_string(s.shape));
        EXPECT_TRUE(s.ShownColor() == A || s.ShownColor() == B || s.ShownColor() == C);
        EXPECT_FLOAT_EQ(s.transform().localScale.x, 1);
        EXPECT_GE(s.transform().localRotation, 0);
        EXPECT_LT(s.transform().localRotation, 300);
        EXPECT_FLOAT_EQ(s.scaleSpeed, Ring3::DEFAULT_SPEED);
        kinds.insert(s.shape);
    }
    EXPECT_EQ(kinds.size(), 6u);
    EXPECT_EQ(ball->GetShownColor(), (eng::Color{0.36f, 0.40f, 0.52f, 1}));  // the ball keeps its colour
}

// Mended: the shapes stop at a death, and their colour still turns grey over 1.2 s.
TEST_F(Escape_Shapes, DeathFreezesTheShapesAndGreysThemOut) {
    Ring3& s = kind0At(0.7f, 0);
    frames(1);
    const float scale = s.transform().localScale.x;
    lc->GameEnd();
    EXPECT_TRUE(lc->gameEnd);
    EXPECT_FALSE(lc->StartSpawn);
    frames(36);
    EXPECT_FLOAT_EQ(s.transform().localScale.x, scale);
    EXPECT_NE(s.ShownColor(), A);
    EXPECT_NE(s.ShownColor(), GameController::DEFAULT_GRAY_COLOR);
    frames(40);
    EXPECT_EQ(s.ShownColor(), GameController::DEFAULT_GRAY_COLOR);
    EXPECT_FLOAT_EQ(s.transform().localScale.x, scale);
}

TEST_F(Escape_Shapes, ResetGrowsTheShapesAwayAndKeepsTheLastKind) {
    Ring3& s = kind0At(0.7f, 0);
    lc->lastIndex = 4;
    lc->firstRing = false;
    lc->GameEnd();
    lc->Reset();
    EXPECT_TRUE(lc->ringsList.empty());
    EXPECT_TRUE(lc->firstRing);
    EXPECT_EQ(lc->lastIndex, 4);
    eng::Ref<Ring3> gone(&s);
    frames(30);
    ASSERT_TRUE(gone);
    EXPECT_GT(s.transform().localScale.x, 1);
    frames(32);
    EXPECT_FALSE(gone);
}

TEST_F(Escape_Shapes, SpawnTimerComesAtOnceThenEveryIntervalAndWaitsWhileHalted) {
    lc->GameStart();
    std::vector<int> spawnedAt;
    for (int f = 1; f <= 300 && spawnedAt.size() < 3; ++f) {
        frames(1);
        if (lc->ringsList.size() > spawnedAt.size()) spawnedAt.push_back(f);
    }
    ASSERT_EQ(spawnedAt.size(), 3u);
    EXPECT_LE(spawnedAt[0], 2);
    EXPECT_NEAR((spawnedAt[1] - spawnedAt[0]) / 60.0, 1.6 * 1.3, 1.5 / 60);
    EXPECT_NEAR((spawnedAt[2] - spawnedAt[1]) / 60.0, 1.6 * 1.3, 1.5 / 60);
    GameController::CAN_TAKE_INPUT = false;
    frames(200);
    EXPECT_EQ(lc->ringsList.size(), 3u);
    GameController::CAN_TAKE_INPUT = true;
}

TEST_F(Escape_Shapes, EveryNamedOperationAnswers) {
    const char* names[] = {"GameStart",  "SpeedIncreaser",  "SpeedReset",      "ResumeGame", "ChangeBallColor",
                           "Reset",      "ResetToContinue", "UpdateCharColor", "RemoveRing", "SpawnRing",
                           "StopInvoke", "ResumeInvoke",    "UpdateRingSpeed", "CleanUp"};
    for (const char* n : names) EXPECT_TRUE(lc->calls()->find(eng::Name(n))) << n;
    Ring3& s = kind0At(0.5f, 0);
    engine.sendMessage(&lc->gameObject(), "StopInvoke");
    frames(5);
    EXPECT_FLOAT_EQ(s.transform().localScale.x, 0.5f);
    engine.sendMessage(&lc->gameObject(), "ResumeInvoke");
    frames(5);
    EXPECT_LT(s.transform().localScale.x, 0.5f);
    EXPECT_TRUE(engine.sendMessage(&lc->gameObject(), "UpdateCharSprite", eng::Arg("Star")));
    EXPECT_EQ(ball->GetSprite(), "CharSprites/Chars_General/Star");
}

// The ball against the real colliders of the templates.
struct Escape_Ball : SceneFixture {
    void SetUp() override {
        SceneFixture::SetUp();
        GameController::BALL_MOVING = false;  // the ball stays at 180 degrees
        frames(1);
    }
    void TearDown() override { GameController::BALL_MOVING = true; }
};

TEST_F(Escape_Ball, AWallKillsAndAnOpeningSpeedsTheFrontShape) {
    struct Case {
        const char* what;
        float rotation;
        bool dies;
    } cases[] = {{"wall", kWallAtBall, true}, {"opening", kOpeningAtBall, false}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        Ring3& front = kind0At(0.2f, 0);  // already past the ball
        Ring3& over = kind0At(kOverBallScale, c.rotation);
        frames(1);
        EXPECT_EQ(lc->gameEnd, c.dies);
        EXPECT_EQ(ball->isDead, c.dies);
        if (!c.dies) {
            // The front shape is the one sped up, not the one entered.
            EXPECT_FLOAT_EQ(front.scaleSpeed, 0.009f);
            EXPECT_FLOAT_EQ(over.scaleSpeed, Ring3::DEFAULT_SPEED);
        } else {
            EXPECT_FALSE(ball->circleCollider->enabled());
        }
        lc->Reset();
        frames(70);
        EXPECT_FALSE(ball->isDead);
        lc->gameEnd = false;
    }
}

TEST_F(Escape_Ball, TapReversesTheOrbitAndMovesTheTrailAnchorWithoutMirroring) {
    GameController::BALL_MOVING = true;
    const float scaleY = ball->transform().localScale.y;
    const float anchorY = ball->trailPos->transform.localPosition.y;
    const float step = ball->StepDegrees();
    eng::FrameInput tap;
    tap.pointerDown = true;
    engine.frame(tap);
    EXPECT_FLOAT_EQ(ball->StepDegrees(), -step);
    EXPECT_FLOAT_EQ(ball->trailPos->transform.localPosition.y, -anchorY);
    EXPECT_FLOAT_EQ(ball->transform().localScale.y, scaleY);
    EXPECT_FLOAT_EQ(step, -2.5f / 1.3f);
}

TEST_F(Escape_Ball, TrailDropsNarrowPiecesTwentyTimesASecondUntilTheBallDies) {
    int dropped = 0;
    for (int f = 0; f < 60; ++f) {
        const int before = ball->trailIndex;
        frames(1);
        if (ball->trailIndex == before) continue;
        ++dropped;
        auto* piece = ball->trailEffect[size_t(before)].get();
        // Dropped at 0.3 and shrinking (the tween has taken its first step), unturned, in the
        // ball's colour and picture.
        EXPECT_LE(piece->gameObject().transform.localScale.x, 0.3f);
        EXPECT_GT(piece->gameObject().transform.localScale.x, 0.25f);
        EXPECT_EQ(piece->color, ball->GetShownColor());
        EXPECT_EQ(piece->sprite, ball->GetSprite());
    }
    EXPECT_NEAR(dropped, 20, 1);
    ball->GameEnd();
    const int at = ball->trailIndex;
    frames(12);
    EXPECT_EQ(ball->trailIndex, at);
}

}  // namespace
