#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/ScriptedGameServices.h"
#include "engine/platform/ScriptedNetwork.h"
#include "engine/platform/Services.h"
#include "engine/prefs/PrefStore.h"
#include "src/scenes/StartUpScene.h"

namespace {

TEST(Game_StartUp, TheMainSceneComesAfterOnePointEightSecondsWithOrWithoutSignIn) {
    struct Case {
        bool network;
        int vantorSign;
        int signIns;
    } cases[] = {{true, 0, 1}, {false, 0, 0}, {true, 1, 0}};
    for (auto& c : cases) {
        eng::Engine e;
        e.services().standIns().network->setReachable(c.network);
        e.prefs().setInt("VantorSign", c.vantorSign);
        e.scenes().add({0, "StartUp", [](eng::Engine& en) { buildStartUpScene(en); }});
        e.scenes().add({1, "MainScene", [](eng::Engine& en) { en.createObject("Controllers"); }});
        e.scenes().load(0, eng::LoadMode::Single);
        e.frame({});  // loaded; the initializer starts next frame
        int framesToMain = 0;
        while (!e.scenes().isLoaded("MainScene") && framesToMain < 600) {
            e.frame({});
            ++framesToMain;
        }
        EXPECT_EQ(e.scenes().loadedNames(), std::vector<std::string>{"MainScene"});
        // 1.8 s after the first frame, and the load completes on the frame after.
        EXPECT_NEAR(framesToMain, 108 + 1, 1) << c.network << c.vantorSign;
        EXPECT_EQ(e.services().standIns().gameServices->signInAttempts(), c.signIns) << c.network << c.vantorSign;
        EXPECT_EQ(e.targetFrameRate(), 60);
        EXPECT_TRUE(e.screenNeverSleeps());
    }
}

}  // namespace
