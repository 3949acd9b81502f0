/*
 * Runs the orbiting ball inside a live scene and checks it frame by frame: movement, presses,
 * death and respawn, trail and colours. Each test first lets a frame or two run, then changes the
 * ball by a press, a field or a direct call, and reads back its state. Delays are counted in
 * frames of 1/60 s. The GameController flags are shared by the whole program, so tests that change
 * them put them back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/Mixer.h"
#include "engine/input/FrameInput.h"
#include "tests/unit/modes/ClassicFixture.h"

using namespace classic;

namespace {

struct Characters_Ball : SceneFixture {
    // The frame that delivers the press also advances the scene. Since pointerDown is set on each
    // call, two calls in a row count as two presses.
    void press() {
        eng::FrameInput in;
        in.pointerDown = true;
        in.pointerHeld = true;
        engine.frame(in);
    }
    // atan2 keeps the result within -180 to 180 degrees, so a difference between two readings can
    // jump by a full turn.
    float angle() const {
        eng::Vec2 p = ball->transform().position().xy() - ball->OrbitCenter();
        return std::atan2(p.y, p.x) * eng::kRad2Deg;
    }
};

TEST_F(Characters_Ball, StartsLeftOfTheCentreOnItsOrbit) {
    frames(1);
    eng::Vec2 p = ball->transform().position().xy() - ball->OrbitCenter();
    EXPECT_NEAR(p.length(), ball->radius, 1e-4);
    // One step has already been taken from 180 degrees. A step of 2.85 leaves the ball at 177.15
    // or -177.15 depending on its direction, hence the absolute values.
    EXPECT_NEAR(std::fabs(angle()), 180 - std::fabs(ball->StepDegrees()), 1e-3);
}

TEST_F(Characters_Ball, StepsOncePerFrameByTheSpeedOverTheDivider) {
    frames(2);
    for (float dps : {-3.7f, -5.0f}) {
        ball->degreesPerSecond = dps;
        float before = angle();
        frames(1);
        float step = angle() - before;
        // Undoes the jump at the half turn: going from -179 to 178.15 reads as 357.15, which
        // becomes the true step of -2.85.
        if (step > 180) step -= 360;
        if (step < -180) step += 360;
        // No game controller here: the divider is the normal 1.3.
        EXPECT_NEAR(step, dps / 1.3f, 1e-3);
    }
}

TEST_F(Characters_Ball, EveryPressReversesAndMirrors) {
    frames(2);
    const float z = ball->direction.z;
    const float sy = ball->transform().localScale.y;
    press();
    EXPECT_FLOAT_EQ(ball->direction.z, -z);
    EXPECT_FLOAT_EQ(ball->transform().localScale.y, -sy);
    press();
    EXPECT_FLOAT_EQ(ball->direction.z, z);
    EXPECT_FLOAT_EQ(ball->transform().localScale.y, sy);
}

TEST_F(Characters_Ball, DeadOrHaltedBallIgnoresPresses) {
    frames(2);
    const float z = ball->direction.z;
    const eng::Vec3 pos = ball->transform().position();
    GameController::BALL_MOVING = false;
    press();
    EXPECT_FLOAT_EQ(ball->direction.z, z);
    EXPECT_EQ(ball->transform().position(), pos);
    // Movement is allowed again before GameEnd, so in the second half only the death can hold the
    // ball still.
    GameController::BALL_MOVING = true;
    ball->GameEnd();
    press();
    EXPECT_FLOAT_EQ(ball->direction.z, z);
    EXPECT_EQ(ball->transform().position(), pos);
}

TEST_F(Characters_Ball, DeathRewindAndRespawn) {
    frames(2);
    ball->UpdateColor(B);
    ball->GameEnd();
    EXPECT_TRUE(ball->isDead);
    EXPECT_EQ(ball->lastColor, B);
    EXPECT_FALSE(ball->spr->enabled());
    EXPECT_FALSE(ball->circleCollider->enabled());
    ASSERT_TRUE(ball->deathAnim);
    EXPECT_TRUE(ball->deathAnim->gameObject().activeSelf());
    EXPECT_EQ(ball->deathAnim->currentState(), "DeathAnim");
    frames(40);
    EXPECT_NEAR(engine.audio().music().pitch(), 0, 1e-4);

    ball->ReverseAnim();
    EXPECT_EQ(ball->deathAnim->currentState(), "DeathReverse");
    // 0.3 s is 18 frames; the extra one puts the checks past the moment the sprite returns.
    frames(int(0.3 * 60) + 1);
    EXPECT_TRUE(ball->spr->enabled());
    EXPECT_FALSE(ball->deathAnim->gameObject().activeSelf());
    EXPECT_TRUE(ball->isDead);  // shown again, still dead until the respawn
    frames(30);
    EXPECT_NEAR(engine.audio().music().pitch(), 1, 1e-4);

    // Painted over so that the last check can tell the colour saved at death, B, from the one
    // showing when Reset is called.
    ball->spr->color = A;
    ball->Reset(0.5f);
    // Half a second is 30 frames: still dead after 29, alive by 32.
    frames(29);
    EXPECT_TRUE(ball->isDead);
    frames(3);
    EXPECT_FALSE(ball->isDead);
    EXPECT_TRUE(ball->circleCollider->enabled());
    EXPECT_EQ(ball->GetShownColor(), B);
}

// Mended: a reset before any death brings back the starting colour, not a see-through ball.
TEST_F(Characters_Ball, ResetOfALivingBallKeepsItVisible) {
    frames(1);
    const eng::Color start = ball->GetShownColor();
    // Without this, the equality below would also hold for two transparent colours.
    ASSERT_GT(start.a, 0);
    ball->UpdateColor(C);
    ball->Reset(0.5f);
    frames(35);
    EXPECT_EQ(ball->GetShownColor(), start);
    EXPECT_TRUE(ball->circleCollider->enabled());
}

TEST_F(Characters_Ball, TrailCyclesThroughItsPool) {
    frames(1);
    const size_t n = ball->trailEffect.size();
    ASSERT_GE(n, 1u);
    ball->trailIndex = 0;
    // With a pool of 5, seven drops fill pieces 0 to 4, then 0 and 1 again, leaving the index at 2
    // and piece 1 as the newest.
    for (size_t i = 0; i < n + 2; ++i) ball->LeaveTrail();
    EXPECT_EQ(ball->trailIndex, 2);
    // Dropped where the anchor is, at three quarters of the ball's scale, in the ball's colour.
    auto* piece = ball->trailEffect[1].get();
    EXPECT_EQ(piece->gameObject().transform.position(), ball->trailPos->transform.position());
    EXPECT_FLOAT_EQ(piece->gameObject().transform.localScale.y, ball->transform().localScale.y * 0.75f);
    EXPECT_EQ(piece->color, ball->GetShownColor());
}

TEST_F(Characters_Ball, ShieldedTrailTakesPaletteColoursAndStays) {
    frames(1);
    lc->colorPaletteNew = {D, E, F};
    ball->UpdateColor(A);
    ball->EnableShiled();
    ball->trailIndex = 0;
    ball->LeaveTrail();
    auto* piece = ball->trailEffect[0].get();
    // Which palette entry is picked is left open; any of the three passes.
    EXPECT_NE(std::find(lc->colorPaletteNew.begin(), lc->colorPaletteNew.end(), piece->color), lc->colorPaletteNew.end());
    frames(40);
    EXPECT_NEAR(piece->gameObject().transform.localScale.x, 0.1f, 1e-4);
}

TEST_F(Characters_Ball, SpriteChangesOutsideTheTutorialOnly) {
    frames(1);
    ball->UpdateCharSprite("Star");
    EXPECT_EQ(ball->GetSprite(), "CharSprites/Chars_General/Star");
    EXPECT_EQ(ball->trailEffect[0]->sprite, "CharSprites/Chars_General/Star");
    GameController::IS_TUTORIAL_MODE = true;
    ball->UpdateCharSprite("Fish");
    EXPECT_EQ(ball->GetSprite(), "CharSprites/Chars_General/Star");
    // A failed EXPECT doesn't end the test, so this line still runs and the flag doesn't stay set.
    GameController::IS_TUTORIAL_MODE = false;
}

TEST_F(Characters_Ball, ThemeColourChangesContactColourButNotTheTrail) {
    frames(1);
    ball->UpdateColor(A);
    ball->ChangeBallColor(B);
    EXPECT_EQ(ball->currentColor, B);
    EXPECT_EQ(ball->GetShownColor(), B);
    // UpdateColor had tinted the pooled pieces as well. No frame runs in between, so no new drop
    // can recolour this one.
    EXPECT_EQ(ball->trailEffect[0]->color, A);
}

TEST_F(Characters_Ball, CleanUpStopsTheTrailAndGoes) {
    frames(1);
    eng::Ref<Character0> ref(ball);
    EXPECT_TRUE(ball->isInvoking("LeaveTrail"));
    ball->CleanUp();
    EXPECT_FALSE(ref);
    // Nothing is checked afterwards: the frame only has to get through with the ball gone.
    frames(1);
}

}  // namespace
