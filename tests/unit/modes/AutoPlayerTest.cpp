#include <gtest/gtest.h>

#include "engine/input/FrameInput.h"
#include "src/autoplay/AutoPlayer.h"
#include "tests/unit/modes/ClassicFixture.h"

using namespace classic;

namespace {

TEST(Autoplay_Score, DegreesToTheNearestChangeOfColour) {
    // Six pieces of 60 degrees from the top (90) counter-clockwise; pieces 1-2 match.
    const bool two[6] = {true, true, false, false, false, false};
    struct Case {
        float angle, score;
    } cases[] = {
        {150, 60},   // the middle of the matching block (90 to 210)
        {100, 10},   // 10 inside its start
        {200, 10},   // 10 inside its end
        {80, -10},   // 10 before it, in piece 6
        {270, -60},  // the far side
    };
    for (auto& c : cases) EXPECT_NEAR(AutoPlayer::MatchScore(c.angle, 6, two), c.score, 1e-3) << c.angle;
    const bool all[4] = {true, true, true, true};
    EXPECT_GT(AutoPlayer::MatchScore(0, 4, all), 90);
    const bool none[4] = {};
    EXPECT_LT(AutoPlayer::MatchScore(0, 4, none), -90);
}

struct Autoplay_Run : GameFixture {
    // Plays one classic run with the built-in player; the score when the ball died or the target
    // was reached.
    int play(uint64_t seed, int target, bool fast = false, double maxSeconds = 600) {
        engine.random().seed(seed);
        boot(fast);
        gc().GameStart();
        AutoPlayer player;
        eng::FrameInput next;
        for (int f = 0; f < int(maxSeconds * 60); ++f) {
            eng::FrameInput in = next;
            next = {};
            engine.frame(in);
            if (lc().gameEnd || pd().currentScore >= target) break;
            player.steer(engine, next);
        }
        return pd().currentScore;
    }
};

TEST_F(Autoplay_Run, ReachesAHundredAtNormalSpeed) { EXPECT_GE(play(7, 100), 100); }

TEST_F(Autoplay_Run, ReachesFiftyAtFastSpeed) { EXPECT_GE(play(11, 50, true), 50); }

}  // namespace
