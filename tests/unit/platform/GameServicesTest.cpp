#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/ScriptedGameServices.h"

using eng::ScriptedGameServices;

namespace {
constexpr double kFrame = 1.0 / 60.0;
}

TEST(Platform_GameServices, SignInTakesQueuedAnswersThenTheDefaultOnALaterFrame) {
    ScriptedGameServices gs;
    gs.queueSignInAnswer(false);
    gs.setDefaultSignInAnswer(true);
    std::vector<bool> answers;
    auto record = [&](bool ok) { answers.push_back(ok); };

    gs.authenticate(record);
    EXPECT_TRUE(answers.empty()) << "answered inside the call";
    gs.update(kFrame);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(gs.isSignedIn());

    gs.authenticate(record);  // the queue is empty: the default
    gs.update(kFrame);
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    EXPECT_TRUE(gs.isSignedIn());

    // Signed in already: success without using up a queued failure.
    gs.queueSignInAnswer(false);
    // Succeeds because the state is already signed in. The queued false stays in place and answers
    // the next real attempt, after setSignedIn(false).
    gs.authenticate(record);
    gs.update(kFrame);
    EXPECT_EQ(answers.back(), true);
    gs.setSignedIn(false);
    gs.authenticate(record);
    gs.update(kFrame);
    EXPECT_EQ(answers.back(), false);
    // The call made while already signed in is counted too.
    EXPECT_EQ(gs.signInAttempts(), 4);
}

TEST(Platform_GameServices, AnswerDelayAndAnswersAskedFromCallbacks) {
    ScriptedGameServices gs;
    gs.setAnswerDelay(0.5);
    int calls = 0;
    gs.authenticate([&](bool) {
        ++calls;
        // Asked from inside a callback, so its own half second starts here and it must not be
        // answered in the update that is still running.
        gs.loadAchievements([&](bool) { ++calls; });
    });
    // Half a second of frames, give or take the rounding of 1/60 s steps.
    auto framesUntil = [&](int target) {
        int n = 0;
        // The cap of 100 frames lets a missing answer fail the checks below and not hang the test.
        while (calls < target && n < 100) {
            gs.update(kFrame);
            ++n;
        }
        return n;
    };
    int first = framesUntil(1);
    EXPECT_GE(first, 30);
    EXPECT_LE(first, 32);
    EXPECT_EQ(calls, 1) << "an answer asked for inside a callback came in the same update";
    int second = framesUntil(2);
    EXPECT_GE(second, 29);
    EXPECT_LE(second, 32);
}

TEST(Platform_GameServices, ReportsSucceedOnlyWhenSignedIn) {
    ScriptedGameServices gs;
    std::vector<bool> results;
    auto record = [&](bool ok) { results.push_back(ok); };
    gs.reportProgress("ach_score_25", 100.0, record);
    gs.reportScore("lb_mode2_fast", 12, record);
    gs.update(kFrame);
    EXPECT_EQ(results, (std::vector<bool>{false, false}));
    EXPECT_TRUE(gs.achievements().empty());
    EXPECT_TRUE(gs.leaderboards().empty());

    gs.setSignedIn(true);
    gs.reportProgress("ach_score_25", 100.0, record);
    // Too large for 32 bits, so this fails if a score is narrowed on the way.
    gs.reportScore("lb_mode2_fast", 5'000'000'000LL, record);
    gs.reportScore("lb_mode2_fast", 7, nullptr);  // no handler is fine
    gs.update(kFrame);
    EXPECT_EQ(results, (std::vector<bool>{false, false, true, true}));
    ASSERT_EQ(gs.achievements().size(), 1u);
    EXPECT_EQ(gs.achievements()[0].id, "ach_score_25");
    EXPECT_EQ(gs.achievements()[0].progress, 100.0);
    // Both scores for the same board are kept in the order they were reported; the lower one
    // neither replaces the first nor is dropped.
    ASSERT_EQ(gs.leaderboards().size(), 2u);
    EXPECT_EQ(gs.leaderboards()[0].score, 5'000'000'000LL);
}
