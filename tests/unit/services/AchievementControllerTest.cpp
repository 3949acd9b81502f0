#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/unit/game/GameFlowFixture.h"

namespace {

// With the game's own thresholds and ids (data/game.json).
struct Achievements : GameFlowFixture {
    void SetUp() override {
        // The base set-up goes first so that its own work cannot replace the config loaded here;
        // each test boots only afterwards.
        GameFlowFixture::SetUp();
        config = GameConfig::Load(TWIRQS_DATA_DIR);
    }
    std::vector<std::string>& unlocked() { return achievements().unlocked; }
    // The list keeps repeats, so a count tells one report from two of the same id.
    int count(const std::string& id) { return int(std::count(unlocked().begin(), unlocked().end(), id)); }
};

TEST_F(Achievements, BandsExactCountsAndAllModes) {
    boot();
    auto& a = achievements();
    // The score bands 5, 25, 50, ...; the last entry only bounds.
    struct Case {
        int score;
        const char* id;  // empty: nothing
    } bands[] = {{30, "ach_scored_25"},   {4, ""},         {5, "ach_scored_5"}, {5000, "ach_scored_5000"}, {12345, "ach_legend"},
                 {50000, "ach_legend_5"}, {2147483647, ""}};
    for (auto& c : bands) {
        SCOPED_TRACE(c.score);
        unlocked().clear();
        a.ScoreAchievement(c.score);
        // The whole list is compared, not just its last entry: 30 gives ach_scored_25 alone,
        // without ach_scored_5 below it, and 4 must leave the list empty.
        EXPECT_EQ(unlocked(), *c.id ? std::vector<std::string>{c.id} : std::vector<std::string>{});
    }
    unlocked().clear();
    // Ring marks match the exact count: 50 reports, 51 adds nothing, so one id is left after both
    // calls.
    a.TwirqsAchievement(50);
    a.TwirqsAchievement(51);
    EXPECT_EQ(unlocked(), std::vector<std::string>{"ach_rings_50"});

    unlocked().clear();
    // Four finishes of one mode are still one mode. Modes 1 and 2 make it three, and the fourth
    // different index, 4, completes the set, although 3 was not finished here.
    for (int m : {0, 0, 0, 0}) a.GameModeDone(m);
    EXPECT_EQ(count("ach_played_all_modes"), 0);
    for (int m : {1, 2}) a.GameModeDone(m);
    EXPECT_EQ(count("ach_played_all_modes"), 0);
    a.GameModeDone(4);
    EXPECT_EQ(count("ach_played_all_modes"), 1);
}

TEST_F(Achievements, AScoreBandIsReportedWhenARunReachesItNotOnEveryPointInside) {
    boot();
    auto& a = achievements();
    // A record run looks at its mode's bands on every point: 10 to 120 in each mode.
    struct Mode {
        int index;
        // A pointer to the member lets one loop put all four modes through the same steps.
        void (AchievementController::*op)(int);
        const char* first;
        const char* second;
    } modes[] = {{0, &AchievementController::ScoreAchievement, "ach_scored_5", "ach_scored_100"},
                 {1, &AchievementController::TicTokMode, "ach_ticktok", "ach_ticktok_legend"},
                 {2, &AchievementController::InverseMode, "ach_inverse", "ach_inverse_legend"},
                 {3, &AchievementController::EscapeMode, "ach_escape", "ach_escape_legend"}};
    for (auto& m : modes) {
        SCOPED_TRACE(m.index);
        unlocked().clear();
        // Finishing a run makes the mode's bands reportable again, so the counts below start from
        // a fresh run.
        a.GameModeDone(m.index);
        // Fifteen calls inside one band must give a single report.
        for (int score = 10; score <= 24; ++score) (a.*m.op)(score);
        EXPECT_EQ(count(m.first), 1);
        for (int score = 100; score <= 120; ++score) (a.*m.op)(score);
        EXPECT_EQ(count(m.second), 1);
        // The next run reaches its bands again (a report made offline is not lost for good).
        a.GameModeDone(m.index);
        (a.*m.op)(11);
        (a.*m.op)(12);
        // Of the two calls after the reset, 11 reports and 12 is silent: 1 + 1 = 2, not 3.
        EXPECT_EQ(count(m.first), 2);
    }
}

TEST_F(Achievements, APlayTimeAchievementIsReportedOnceNotEveryFrameOfItsSecond) {
    // 899 s stored: this launch's first second of play reaches the 15-minute mark, and the
    // game controller looks at the total on every frame of that second.
    engine.prefs().setInt("previousTimeSpent", 899);
    boot();
    unlocked().clear();
    seconds(2.5);
    // 2.5 s holds two whole seconds, so 899 + 2 = 901; the 900 mark was passed on the way.
    EXPECT_EQ(gc().totalTimeSpentInGame, 901);
    EXPECT_EQ(count("ach_time_15min"), 1);
    // Sixty looks at the same total stand for one second of frames at 30 minutes (1800 s).
    for (int i = 0; i < 60; ++i) achievements().CheckTimeAchievement(1800);
    EXPECT_EQ(count("ach_time_30min"), 1);
}

TEST_F(Achievements, EverythingEarnedIsReportedAgainOnceASignInSucceeds) {
    engine.prefs().setInt("highScoreTrue", 30);
    engine.prefs().setInt("highScore2False", 12);
    engine.prefs().setInt("NoOfTwirqsPassed", 600);
    engine.prefs().setInt("lifeTimePlays", 10);
    engine.prefs().setInt("noOfThemeBought", 3);
    // Signed out before boot, so that the launch itself has nobody to report to.
    gameServices().setSignedIn(false);
    boot();
    EXPECT_EQ(achievements().reachedReports, 0);
    EXPECT_TRUE(gameServices().achievements().empty());
    gameServices().setSignedIn(true);
    frames(2);
    EXPECT_EQ(achievements().reachedReports, 1) << "once per sign-in, not every frame";
    std::vector<std::string> ids;
    for (auto& r : gameServices().achievements()) ids.push_back(r.id);
    // Unlike a single score call, this report names each band already passed: the best of 30
    // brings both 5 and 25, and 600 rings bring both 50 and 500. The order is checked too.
    EXPECT_EQ(ids, (std::vector<std::string>{"ach_scored_5", "ach_scored_25", "ach_inverse", "ach_rings_50", "ach_rings_500",
                                             "ach_games_10", "ach_party", "ach_color_wheelin", "ach_tutorial_completed"}));
    // Signed out and in again: reported again; the services ignore what they already have.
    gameServices().setSignedIn(false);
    // A frame passes while signed out, so that the next sign-in is a new one and brings the count
    // to 2.
    frames(1);
    gameServices().setSignedIn(true);
    frames(1);
    EXPECT_EQ(achievements().reachedReports, 2);
}

TEST_F(Achievements, RunScoresGoToTheBoardOfTheirModeAndSpeedAndTheEditorSkipsOnlyAchievements) {
    gameServices().setSignedIn(true);
    boot();
    struct Case {
        int mode;
        bool fast;
        const char* board;  // empty: none
    } cases[] = {{0, false, "lb_classic_normal"}, {0, true, "lb_classic_fast"},   {1, false, "lb_ticktok_normal"},
                 {2, true, "lb_inverse_fast"},    {3, false, "lb_escape_normal"}, {4, true, ""}};
    for (auto& c : cases) {
        // A different number for each row: mode 2 at fast speed traces as 2 * 2 + 1 = 5.
        SCOPED_TRACE(c.mode * 2 + c.fast);
        size_t before = gameServices().leaderboards().size();
        gc().isFastMode = c.fast;
        pd().currentScore = 12;
        // The best is kept different from the run's 12, or the score check below could not tell
        // them apart.
        pd().highScore = 40;
        pd().UpdateLeaderboard(c.mode);
        if (!*c.board) {
            EXPECT_EQ(gameServices().leaderboards().size(), before);
            continue;
        }
        ASSERT_EQ(gameServices().leaderboards().size(), before + 1);
        EXPECT_EQ(gameServices().leaderboards().back().id, c.board);
        EXPECT_EQ(gameServices().leaderboards().back().score, 12) << "the run's score, not the best";
    }
    gc().isFastMode = false;
    engine.setDevelopmentMode(true);
    size_t reported = gameServices().achievements().size();
    achievements().ScoreAchievement(30);
    EXPECT_EQ(gameServices().achievements().size(), reported);
    pd().UpdateLeaderboard(0);
    // The last post before this was lb_escape_normal, as mode 4 posted nothing. Finding the
    // classic board here proves that a new score went out in development mode.
    EXPECT_EQ(gameServices().leaderboards().back().id, "lb_classic_normal");
}

}  // namespace
