/*
 * Checks how rings are coloured when laid and how they shrink, turn, fade and leave afterwards.
 * The laying tests hand Init a colour list and compare each piece's logical colour with what its
 * renderer shows. The life tests run frames at 60 to the second and compare scale, rotation and
 * existence with the expected timings. Durations are stretched by a divider of 1.3, which is why
 * that factor recurs in the sums. Several tests switch the ball off so that it cannot touch the
 * ring while time passes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Tweens.h"
#include "tests/unit/modes/ClassicFixture.h"

using namespace classic;
using Ring_Type = RingBase::Ring_Type;

namespace {

using Rings_Laying = SceneFixture;

// Each colour covers slots / colours neighbouring pieces: six pieces and three colours give blocks
// of two. Five pieces and two colours also give blocks of two, and the fifth piece takes the last
// colour. A clear entry keeps its clear logical colour in both special types, but only on a bonus
// ring does it set bonusRing and show white.
TEST_F(Rings_Laying, ColoursGoOnInBlocksInListOrder) {
    const eng::Color S = A, clear = eng::Color::clear(), white = eng::Color::white();
    struct Case {
        const char* what;
        int slots;
        Ring_Type type;
        std::vector<eng::Color> list;
        std::vector<eng::Color> colors;     // logical colour per piece
        std::vector<bool> bonus;            // bonusRing per piece
        std::vector<eng::Color> renderers;  // what shows
    } cases[] = {
        {"six pieces, three colours", 6, Ring_Type::normal, {A, B, C}, {A, A, B, B, C, C}, {0, 0, 0, 0, 0, 0}, {A, A, B, B, C, C}},
        {"four pieces, four colours", 4, Ring_Type::normal, {A, B, C, D}, {A, B, C, D}, {0, 0, 0, 0}, {A, B, C, D}},
        {"five pieces, five colours", 5, Ring_Type::normal, {E, D, C, B, A}, {E, D, C, B, A}, {0, 0, 0, 0, 0}, {E, D, C, B, A}},
        {"bonus ring, rainbow fifth slot",
         5,
         Ring_Type::bonusRing,
         {S, S, S, S, clear},
         {S, S, S, S, clear},
         {0, 0, 0, 0, 1},
         {S, S, S, S, white}},
        {"obstacle ring, transparent fifth slot",
         5,
         Ring_Type::obstacle,
         {S, S, S, S, clear},
         {S, S, S, S, clear},
         {0, 0, 0, 0, 0},
         {S, S, S, S, clear}},
        {"bonus ring of six, clear at slot five",
         6,
         Ring_Type::bonusRing,
         {S, S, S, S, clear, S},
         {S, S, S, S, clear, S},
         {0, 0, 0, 0, 1, 0},
         {S, S, S, S, white, S}},
        // Mended: a list that does not divide the pieces gives its last colour to the rest.
        {"two colours on five pieces", 5, Ring_Type::normal, {A, B}, {A, A, B, B, B}, {0, 0, 0, 0, 0}, {A, A, B, B, B}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        Ring& ring = makeRing(c.slots);
        ring.ringType = c.type;
        // Init empties the list it is given, so it gets a copy and c.list stays whole for the
        // comparison with ringColors.
        std::vector<eng::Color> list = c.list;
        ring.Init(list, 0, true);
        // One colour may stay behind here; SixPiecesConsumeTheWholeList holds a six-piece ring to
        // an empty list.
        EXPECT_TRUE(list.size() <= 1) << "the caller's list is consumed";
        EXPECT_EQ(ring.ringColors, c.list);
        auto pieces = ring.GetPieces();
        ASSERT_EQ(pieces.size(), size_t(c.slots));
        for (int k = 0; k < c.slots; ++k) {
            SCOPED_TRACE(k + 1);
            EXPECT_EQ(pieces[size_t(k)]->color, c.colors[size_t(k)]);
            EXPECT_EQ(pieces[size_t(k)]->bonusRing, c.bonus[size_t(k)]);
            EXPECT_EQ(pieces[size_t(k)]->spr->color, c.renderers[size_t(k)]);
        }
        ring.CleanUp();
    }
}

TEST_F(Rings_Laying, SixPiecesConsumeTheWholeList) {
    Ring& ring = makeRing(6);
    std::vector<eng::Color> list{A, B, C};
    ring.Init(list, 0, true);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(ring.ringColors, (std::vector<eng::Color>{A, B, C}));
}

TEST_F(Rings_Laying, AnEmptyListLaysNothingAndDoesNotFail) {
    Ring& ring = makeRing(4);
    std::vector<eng::Color> none;
    ring.Init(none, 0, true);
    for (auto* p : ring.GetPieces()) EXPECT_EQ(p->spr->color, eng::Color::white());
    EXPECT_TRUE(ring.ringColors.empty());
}

TEST_F(Rings_Laying, RainbowSlotTakesItsPictureAndComesToTheFront) {
    // Pictures are not numbered like the slots: slot 1 takes R_04, slot 5 takes R_06 and slot 6
    // takes R_05.
    const int expected[] = {4, 3, 2, 1, 6, 5};
    for (int index = 1; index <= 6; ++index)
        EXPECT_EQ(RingPiece::RainbowSlotSprite(index), "Rainbow6Sides/R_0" + std::to_string(expected[index - 1]));

    Ring& ring = makeRing(6);
    ring.ringType = Ring_Type::bonusRing;
    // The clear colour sits at index 4, which is slot 5, so that piece gets R_06. Its neighbour at
    // index 5 must keep its ordinary picture and depth.
    std::vector<eng::Color> list{A, A, A, A, eng::Color::clear(), A};
    ring.Init(list, 0, true);
    auto pieces = ring.GetPieces();
    EXPECT_EQ(pieces[4]->spr->sprite, "Rainbow6Sides/R_06");
    EXPECT_FLOAT_EQ(pieces[4]->transform().position().z, -1);
    EXPECT_GT(pieces[4]->spr->sortingOrder, pieces[5]->spr->sortingOrder);
    EXPECT_EQ(pieces[5]->spr->sprite, "Rings/Ring6/P_6");
    EXPECT_FLOAT_EQ(pieces[5]->transform().position().z, 0);
}

TEST_F(Rings_Laying, TurningSenseIsDrawnFromTheEnginesGenerator) {
    int reversed = 0;
    for (int i = 0; i < 40; ++i) {
        Ring& ring = makeRing(4);
        std::vector<eng::Color> list{A, B, C, D};
        ring.Init(list, 0, true);
        EXPECT_TRUE(ring.rotationDirection == 1 || ring.rotationDirection == -1);
        reversed += ring.rotationDirection == -1;
        ring.CleanUp();
    }
    // An even draw averages 20 of 40, so bounds of 6 to 34 catch a sense that is stuck or heavily
    // one-sided and leave room for chance.
    EXPECT_GT(reversed, 5);
    EXPECT_LT(reversed, 35);
}

using Rings_Life = SceneFixture;

TEST_F(Rings_Life, ManualRingIsTakenAwayBelowATenthWhenUnresolved) {
    // Keep the ball out of the way.
    ball->gameObject().setActive(false);
    lc->SpawnRing();
    ASSERT_EQ(lc->ringsList.size(), 1u);
    // The Ref turns false once the ring is destroyed, which ends the loop below. The cap of 600
    // frames, ten seconds, makes a ring that never leaves fail the test instead of hanging it.
    eng::Ref<Ring> ring = lc->ringsList[0];
    int framesAlive = 0;
    while (ring && framesAlive < 600) {
        frames(1);
        ++framesAlive;
    }
    // 0.9 of 3.9 x 1.3 s, plus a frame or two of the tick's lag.
    const double seconds = framesAlive / 60.0;
    // The product is 4.563 seconds, about 274 frames: the ring shrinks from 1 over 5.07 seconds
    // and goes when it falls below 0.1. The tolerance is three frames.
    EXPECT_NEAR(seconds, 0.9 * 3.9 * 1.3, 0.05);
    EXPECT_TRUE(lc->ringsList.empty());
}

TEST_F(Rings_Life, ManualRingTurnsAtFifteenDegreesPerSecondOverTheDivider) {
    ball->gameObject().setActive(false);
    Ring& ring = makeRing(6);
    std::vector<eng::Color> list{A, B, C};
    ring.Init(list, 0, true);
    const float start = ring.transform().localRotation;
    frames(60);
    // 15 / 1.3 is about 11.5 degrees in one second. The sign is dropped because the turning sense
    // is drawn at random.
    EXPECT_NEAR(std::fabs(ring.transform().localRotation - start), 15.0 / 1.3, 0.3);
    // After one second of 5.07 the scale is about 0.80.
    EXPECT_NEAR(ring.transform().localScale.x, 1 - 1.0 / (3.9 * 1.3), 0.01);
}

TEST_F(Rings_Life, HaltedPlayNeitherTurnsNorRemoves) {
    ball->gameObject().setActive(false);
    lc->SpawnRing();
    eng::Ref<Ring> ring = lc->ringsList[0];
    GameController::CAN_TAKE_INPUT = false;
    const float rot = ring->transform().localRotation;
    // 5.2 seconds outlast the whole 5.07 of shrinking. The scale therefore goes on falling past
    // the point of removal while play is halted; only the turning and the removal wait.
    frames(int(5.2 * 60));
    ASSERT_TRUE(ring);
    EXPECT_LT(ring->transform().localScale.x, 0.1f);
    EXPECT_FLOAT_EQ(ring->transform().localRotation, rot);
    // Once input is allowed again, the overdue removal follows within two frames.
    GameController::CAN_TAKE_INPUT = true;
    frames(2);
    EXPECT_FALSE(ring);
}

TEST_F(Rings_Life, ScriptedRingClosesInWithoutTurningOrLeaving) {
    Ring& ring = makeRing(6);
    ring.SetupForLevel(0);
    ring.StartGame(false);
    EXPECT_FLOAT_EQ(ring.transform().localScale.x, 0.5f);
    // Closing in from 0.5 to 0.02 takes 1.6 * 1.3 = 2.08 seconds. The ring then rests far below
    // the tenth at which a manual ring is removed, and another second must not remove it.
    frames(int(1.6 * 1.3 * 60) + 2);
    EXPECT_NEAR(ring.transform().localScale.x, 0.02, 1e-4);
    EXPECT_FLOAT_EQ(ring.transform().localRotation, 0);
    frames(60);
    EXPECT_FALSE(ring.destroyed());
}

TEST_F(Rings_Life, RainbowRingTurnsInTheShortWayTo350) {
    ball->gameObject().setActive(false);
    Ring& ring = makeRing(0);
    ring.InitSpecialRing(Ring_Type::rainbow, 0, true);
    EXPECT_EQ(ring.ringType, Ring_Type::rainbow);
    EXPECT_EQ(ring.rotationDirection, 1);
    frames(int(1.5 * 1.3 * 60) + 2);
    // -10 from the turn-in, then the tick's own turning on top.
    float turned = ring.transform().localRotation;
    // 350 degrees is reached as -10, the short way. Just under two seconds of turning at 15 / 1.3
    // can add about 23 degrees, so the result lies between -10.5 and about 13.6. Going the long
    // way would end far above that.
    EXPECT_LT(turned, -10 + 2 * 15.0f / 1.3f + 0.5f);
    EXPECT_GT(turned, -10.5f);
}

TEST_F(Rings_Life, GreyScaleRecoloursOnlyTheCountedPieces) {
    Ring& ring = makeRing(6);
    std::vector<eng::Color> list{A, B, C};
    ring.Init(list, 0, true);
    // Lowering totalParts to 4 leaves the fifth and sixth pieces out of the recolouring, so they
    // still show C.
    ring.totalParts = 4;
    ring.GreyScale(GameController::DEFAULT_GRAY_COLOR);
    ring.RemoveColliders();
    frames(int(1.2 * 60) + 2);
    auto pieces = ring.GetPieces();
    for (int k = 0; k < 4; ++k) EXPECT_EQ(pieces[size_t(k)]->spr->color, GameController::DEFAULT_GRAY_COLOR);
    EXPECT_EQ(pieces[4]->spr->color, C);
    EXPECT_EQ(pieces[5]->spr->color, C);
    for (auto* p : pieces) {
        EXPECT_TRUE(p->collided);
        // Only the renderer turns grey; the logical colour stays as Init laid it.
        EXPECT_NE(p->color, GameController::DEFAULT_GRAY_COLOR);
    }
}

TEST_F(Rings_Life, CleanUpWithAnimGrowsToTwoThenGoes) {
    Ring& ring = makeRing(4);
    std::vector<eng::Color> list{A, B, C, D};
    ring.Init(list, 0, true);
    ring.GreyScale(GameController::DEFAULT_GRAY_COLOR);
    // The ring is destroyed during the test, so its end is checked through this Ref and not
    // through the plain reference.
    eng::Ref<Ring> ref(&ring);
    ring.CleanUpWithAnim();
    EXPECT_FALSE(ring.isInvoking("UpdateScale"));
    // At 55 frames the ring is still there and well grown; ten frames later it must be gone.
    frames(55);
    ASSERT_TRUE(ref);
    EXPECT_GT(ring.transform().localScale.x, 1.5f);
    frames(10);
    EXPECT_FALSE(ref);
}

TEST_F(Rings_Life, TutorialDimsTheOthersAndUndims) {
    Ring& ring = makeRing(6);
    std::vector<eng::Color> list{A, B, C};
    ring.Init(list, 0, true);
    ring.UpdateMatchingRing(B);
    frames(15);
    // With three colours on six pieces, B covers the third and fourth, which are indices 2 and 3.
    // These stay opaque while the others fade to 0.35.
    EXPECT_EQ(ring.currentColorIndex, (std::vector<int>{2, 3}));
    auto pieces = ring.GetPieces();
    EXPECT_NEAR(pieces[0]->spr->color.a, 0.35, 1e-4);
    EXPECT_FLOAT_EQ(pieces[2]->spr->color.a, 1);
    ring.DisableFade();
    frames(2);
    for (auto* p : pieces) EXPECT_FLOAT_EQ(p->spr->color.a, 1);
}

}  // namespace
