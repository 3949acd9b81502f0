/*
 * Plays a headless game by script through a death, a rewarded continue and the start of the next
 * run, and compares the angles recorded at each stage. The three scripts share one app and one
 * runner, so each picks up where the last one stopped and their order matters.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "../prefs/TestDir.h"
#include "src/app/AppOptions.h"
#include "src/app/GameApp.h"
#include "src/app/ScenarioRunner.h"
#include "src/scenario/ScenarioScript.h"
#include "src/share/RunPath.h"

namespace {

int Play(twq::ScenarioRunner& runner, const char* text) {
    std::string error;
    auto script = twq::ScenarioScript::parse(text, error);
    EXPECT_TRUE(script) << error;
    // A script that does not parse counts as a failed run, so the caller's ASSERT_EQ with 0 stops
    // the test.
    return script ? runner.run(*script) : 1;
}

}  // namespace

// A continued run is one run: its card draws the way the ball went before the continue too, as its
// score counts what was scored before it. The run after it starts a path of its own.
TEST(Share_RunPath, AContinuedRunKeepsTheWayTheBallWentBeforeTheContinue) {
    TestDir dir;
    twq::AppOptions o;
    o.headless = true;
    o.dataDir = (dir / "data").string();
    o.freshData = true;
    twq::GameApp app(o);
    std::ostringstream out, err;
    twq::ScenarioRunner runner(app, out, err);

    ASSERT_EQ(Play(runner, R"(pref int keyIsFirstTimeLaunch 1
pref int lifeTimePlays 12
seed 7
boot
until ui.canStartGame == true max 10
ads all rewarded ready
tap 320 300
until game.state == "Playing" max 2
until ui.active.SaveMeMenu == true max 60
)"),
              0)
        << err.str();
    ASSERT_NE(RunPath::instance, nullptr);
    // A copy, since the recorded path grows once the run is continued.
    const std::vector<float> beforeContinue = RunPath::instance->LastRun().angles;
    ASSERT_GT(beforeContinue.size(), 60u);

    ASSERT_EQ(Play(runner, R"(wait 0.5
click SaveMeBtn
ad finish
until ui.active.PauseMenu == true max 5
click ReadyBtn
until game.state == "Playing" max 10
until game.isGameStarted == false max 60
until ui.canStartGame == true max 30
)"),
              0)
        << err.str();
    const std::vector<float> whole = RunPath::instance->LastRun().angles;
    ASSERT_GT(whole.size(), beforeContinue.size());
    // The size check above has to come first: std::equal reads as many angles from `whole` as the
    // shorter path holds.
    EXPECT_TRUE(std::equal(beforeContinue.begin(), beforeContinue.end(), whole.begin()));

    ASSERT_EQ(Play(runner, R"(tap 320 300
until game.state == "Playing" max 2
frames 30
)"),
              0)
        << err.str();
    // Thirty frames, with room for one more angle; a path carried over would already hold more
    // than 60.
    EXPECT_LE(RunPath::instance->LastRun().angles.size(), 31u) << "a new run starts its own path";
}
