#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/platform/ScriptedAppPlatform.h"
#include "engine/platform/ScriptedGameServices.h"
#include "engine/platform/ScriptedNetwork.h"
#include "engine/platform/ScriptedSocialSdk.h"
#include "engine/platform/Services.h"
#include "engine/prefs/PrefStore.h"
#include "src/scenes/StartUpScene.h"

namespace {

// Compares whole lines over the entire log, so a line that merely contains the text does not
// count.
bool Logged(const std::string& line) {
    for (const auto& l : eng::log().lastLines(eng::log().size()))
        if (l == line) return true;
    return false;
}

TEST(Game_StartUp, TheMainSceneComesAfterOnePointEightSecondsWithOrWithoutSignIn) {
    // Each failure the start-up meets writes its line and nothing else.
    struct Case {
        bool network;
        int vantorSign;
        bool signInOk = true;
        eng::DependencyStatus dependencies = eng::DependencyStatus::Available;
        bool socialOk = true;
        // Sign-in attempts expected: none without a network or with VantorSign stored as 1,
        // otherwise one, even when the answer is a failure.
        int signIns = 0;
        const char* line = "";  // a line the start-up must have written
    } cases[] = {
        {true, 0, true, eng::DependencyStatus::Available, true, 1, "Vantor SignIn Successfully"},
        {false, 0},
        {true, 1},
        {true, 0, false, eng::DependencyStatus::Available, true, 1, "Error In Vantor SignIn"},
        {true, 0, true, eng::DependencyStatus::UpdateRequired, true, 1, "Could not resolve all dependencies: UpdateRequired"},
        {true, 0, true, eng::DependencyStatus::Available, false, 1, "Failed to Initialize the Social SDK"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.network << c.vantorSign << c.signInOk << int(c.dependencies) << c.socialOk);
        eng::Engine e;
        eng::log().clear();
        auto& standIns = e.services().standIns();
        standIns.network->setReachable(c.network);
        standIns.gameServices->setDefaultSignInAnswer(c.signInOk);
        standIns.appPlatform->setStatus(c.dependencies);
        standIns.social->setInitSucceeds(c.socialOk);
        e.prefs().setInt("VantorSign", c.vantorSign);
        e.scenes().add({0, "StartUp", [](eng::Engine& en) { buildStartUpScene(en); }});
        e.scenes().add({1, "MainScene", [](eng::Engine& en) { en.createObject("Controllers"); }});
        e.scenes().load(0, eng::LoadMode::Single);
        e.frame({});  // loaded; the initializer starts next frame
        // At 60 frames a second, 1.8 s is 108 frames, and the frame that completes the load is
        // counted too.
        int framesToMain = 0;
        // The cap of 600 frames makes a start-up that never arrives fail the checks below instead
        // of looping forever.
        while (!e.scenes().isLoaded("MainScene") && framesToMain < 600) {
            e.frame({});
            ++framesToMain;
        }
        EXPECT_EQ(e.scenes().loadedNames(), std::vector<std::string>{"MainScene"});
        // 1.8 s after the first frame, and the load completes on the frame after.
        EXPECT_NEAR(framesToMain, 108 + 1, 1);
        EXPECT_EQ(standIns.gameServices->signInAttempts(), c.signIns);
        EXPECT_EQ(e.targetFrameRate(), 60);
        EXPECT_TRUE(e.screenNeverSleeps());
        EXPECT_EQ(standIns.social->activations(), c.socialOk ? 1 : 0);
        if (*c.line) {
            EXPECT_TRUE(Logged(c.line)) << c.line;
        }
    }
}

TEST(Game_StartUp, WithReduceMotionTheRingsPiecesLandWithoutGoingPast) {
    // The run with 0 shows that the pieces normally overshoot, which gives the limit in the run
    // with 1 its meaning.
    for (int calm : {0, 1}) {
        SCOPED_TRACE(calm);
        eng::Engine e;
        e.prefs().setInt("KEY_ReduceMotion", calm);
        e.scenes().add({0, "StartUp", [](eng::Engine& en) { buildStartUpScene(en); }});
        e.scenes().load(0, eng::LoadMode::Single);
        e.frame({});
        // The peak over all pieces and frames is kept, because an overshoot is gone again once a
        // piece has settled.
        float largest = 0;
        for (int f = 0; f < 100; ++f) {
            e.frame({});
            e.forEachObject([&](eng::GameObject& o) {
                // Searching from position 0 only makes this a starts-with test.
                if (o.name.rfind("Piece_", 0) == 0) largest = std::max(largest, o.transform.localScale.x);
            });
        }
        if (calm) {
            EXPECT_LE(largest, 1.0f + 1e-4f);
        } else {
            EXPECT_GT(largest, 1.02f);
        }
    }
}

}  // namespace
