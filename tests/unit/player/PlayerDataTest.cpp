/*
 * Checks how PlayerData carries figures between a run and the engine's PrefStore. Stored values
 * are read at construction, so a test that needs them sets them before it makes the object.
 * UpdateScore then moves the running score and the best, while GameStarted and GameOver write
 * figures back, which the tests read from the same store. PlayerData is handed no engine, yet
 * GameOver takes its speed from a GameController in the current one and stores into that engine's
 * prefs.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefStore.h"
#include "src/game/GameController.h"
#include "src/player/PlayerData.h"
#include "src/player/StoredKeys.h"

namespace {

struct Player_Record : ::testing::Test {
    eng::Engine engine;
    eng::PrefStore& prefs() { return engine.prefs(); }
    // The log is shared by the whole process, so a line left by an earlier test could otherwise
    // satisfy logMentions.
    void SetUp() override { eng::log().clear(); }
    // A game controller only for its speed flag (it never starts here).
    GameController& controller(bool fast) {
        auto& gc = engine.createObject("Controllers").addComponent<GameController>();
        gc.isFastMode = fast;
        return gc;
    }
    bool logMentions(const std::string& key) {
        for (auto& l : eng::log().lastLines(50))
            if (l.find(key) != std::string::npos) return true;
        return false;
    }
};

// Mode 0 puts no number in its key, giving highScoreFalse and not highScore0False; the other modes
// here put theirs before the speed word.
TEST(Player_HighScoreKey, ModeAndSpeedFormTheKey) {
    struct Case {
        int mode;
        bool fast;
        const char* key;
    } cases[] = {
        {0, false, "highScoreFalse"},  {0, true, "highScoreTrue"},  {1, false, "highScore1False"},
        {2, false, "highScore2False"}, {3, true, "highScore3True"}, {4, true, "highScore4True"},
    };
    for (auto& c : cases) EXPECT_EQ(PlayerData::HighScoreKey(c.mode, c.fast), c.key) << c.mode << c.fast;
}

TEST_F(Player_Record, FirstLaunchReadsDefaultsAndRegisters) {
    {
        // The inner scope ends the object's life, so the check after it sees what the destructor
        // did to the instance pointer.
        PlayerData pd;
        EXPECT_EQ(PlayerData::instance, &pd);
        EXPECT_EQ(pd.currency, 0);
        EXPECT_EQ(pd.highScore, 0);
        EXPECT_EQ(pd.lifeTimePlays, 0);
        EXPECT_EQ(pd.tempCurrency, 0);
    }
    EXPECT_EQ(PlayerData::instance, nullptr);
}

TEST_F(Player_Record, StoredValuesLoadAndBadOnesReadAsDefaults) {
    prefs().setInt("currency", 250);
    prefs().setInt("lifeTimePlays", -3);         // a negative count
    prefs().setString("lifetimeScore", "lots");  // a string where an int belongs
    prefs().setInt("NoOfTwirqsPassed", 12);
    prefs().setInt("highScore", -1);
    PlayerData pd;
    EXPECT_EQ(pd.currency, 250);
    EXPECT_EQ(pd.tempCurrency, 250);
    EXPECT_EQ(pd.NoOfTwirqsPassed, 12);
    EXPECT_EQ(pd.lifeTimePlays, 0);
    EXPECT_EQ(pd.lifetimeScore, 0);
    EXPECT_EQ(pd.highScore, 0);
    EXPECT_TRUE(logMentions("lifeTimePlays"));
    EXPECT_TRUE(logMentions("lifetimeScore"));
    EXPECT_TRUE(logMentions("highScore"));
}

TEST_F(Player_Record, UpdateScoreNeverBelowZeroAndRaisesOnlyAboveTheBest) {
    PlayerData pd;
    pd.highScore = 5;
    // From 0, -3 is held at 0 and not carried as a debt: the next 5 gives exactly 5, which ties
    // the best, and 1 more gives 6, which beats it.
    EXPECT_FALSE(pd.UpdateScore(-3, 0));
    EXPECT_EQ(pd.currentScore, 0);
    EXPECT_FALSE(pd.UpdateScore(5, 0));  // equal to the best: not raised
    EXPECT_EQ(pd.highScore, 5);
    EXPECT_TRUE(pd.UpdateScore(1, 0));
    EXPECT_EQ(pd.highScore, 6);
    pd.Clear();
    EXPECT_EQ(pd.currentScore, 0);
    EXPECT_EQ(pd.highScore, 6);
}

TEST_F(Player_Record, AdditionsSaturateInsteadOfWrapping) {
    controller(false);
    PlayerData pd;
    pd.currentScore = INT_MAX - 1;
    EXPECT_TRUE(pd.UpdateScore(10, 0));
    EXPECT_EQ(pd.currentScore, INT_MAX);
    EXPECT_EQ(pd.highScore, INT_MAX);

    // currentScore is still INT_MAX from the step above, so GameOver adds INT_MAX to INT_MAX - 5
    // in both totals. A plain int addition would overflow, which is undefined behaviour in C++.
    pd.currency = INT_MAX - 5;
    pd.lifetimeScore = INT_MAX - 5;
    pd.GameOver(0);
    EXPECT_EQ(pd.currency, INT_MAX);
    EXPECT_EQ(pd.lifetimeScore, INT_MAX);
    EXPECT_EQ(prefs().getInt("currency"), INT_MAX);
    EXPECT_EQ(prefs().getInt("lifetimeScore"), INT_MAX);
    // tempCurrency keeps the coins as they were before the run's score was added.
    EXPECT_EQ(pd.tempCurrency, INT_MAX - 5);

    pd.lifeTimePlays = INT_MAX;
    pd.GameStarted();
    EXPECT_EQ(pd.lifeTimePlays, INT_MAX);

    // The exact sum would be INT_MIN - 4, so the lower end is held as well.
    EXPECT_EQ(StoredKeys::SaturatingAdd(INT_MIN + 1, -5), INT_MIN);
    EXPECT_EQ(StoredKeys::SaturatingAdd(7, -5), 2);
}

TEST_F(Player_Record, GameOverStoresUnderTheKeyOfModeAndSpeed) {
    struct Case {
        int mode;
        bool fast;
        const char* key;
    } cases[] = {{0, true, "highScoreTrue"}, {2, false, "highScore2False"}, {4, false, "highScore4False"}};
    for (auto& c : cases) {
        // A fresh engine for each case, so a key stored by one case cannot satisfy the next.
        eng::Engine e;
        auto& gc = e.createObject("Controllers").addComponent<GameController>();
        gc.isFastMode = c.fast;
        PlayerData pd;
        pd.highScore = 17;
        pd.GameOver(c.mode);
        // The default of -1 tells a key that was never written from a stored 0.
        EXPECT_EQ(e.prefs().getInt(c.key, -1), 17) << c.key;
    }
}

TEST_F(Player_Record, ARunsScoreIsAddedToTheCoins) {
    controller(false);
    prefs().setInt("currency", 100);
    PlayerData pd;
    pd.UpdateScore(40, 0);
    pd.GameOver(0);
    EXPECT_EQ(pd.currency, 140);
    EXPECT_EQ(pd.tempCurrency, 100);
    EXPECT_EQ(prefs().getInt("currency"), 140);
    EXPECT_EQ(prefs().getInt("lifetimeScore"), 40);
    EXPECT_EQ(prefs().getInt("highScoreFalse"), 40);

    // A run of 0 stores the figures unchanged.
    pd.Clear();
    pd.GameOver(0);
    EXPECT_EQ(prefs().getInt("currency"), 140);
    EXPECT_EQ(prefs().getInt("highScoreFalse"), 40);
}

TEST_F(Player_Record, GameStartedCountsAndStoresPlays) {
    prefs().setInt("lifeTimePlays", 9);
    PlayerData pd;
    pd.GameStarted();
    pd.GameStarted();
    EXPECT_EQ(pd.lifeTimePlays, 11);
    // The session count starts at 0 whatever is stored, while the lifetime count goes on from 9.
    EXPECT_EQ(pd.playsThisSession, 2);
    EXPECT_EQ(prefs().getInt("lifeTimePlays"), 11);
    EXPECT_EQ(prefs().getInt("playsThisSession"), 2);
}

}  // namespace
