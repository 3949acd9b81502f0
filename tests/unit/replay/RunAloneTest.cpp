#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../prefs/TestDir.h"
#include "engine/backend/Replay.h"
#include "src/app/AppOptions.h"
#include "src/app/GameApp.h"
#include "src/app/ReplayPlayer.h"
#include "src/app/RunRecording.h"
#include "src/app/ScenarioRunner.h"
#include "src/scenario/ScenarioScript.h"

// Every run of a session, cut out of it and played alone in a fresh app, ends in the same state.
namespace {

using nlohmann::json;

struct KeptRun {
    eng::Replay replay;
    json state;
};

// Paths where two dumps differ ("ball.rotation: 12 / 40").
void differences(const json& a, const json& b, const std::string& path, std::vector<std::string>& out) {
    if (a.type() != b.type() || (!a.is_object() && !a.is_array())) {
        if (a != b) out.push_back(path + ": " + a.dump().substr(0, 80) + " / " + b.dump().substr(0, 80));
        return;
    }
    if (a.is_object()) {
        for (auto it = a.begin(); it != a.end(); ++it)
            differences(it.value(), b.contains(it.key()) ? b[it.key()] : json(), path + "." + it.key(), out);
        for (auto it = b.begin(); it != b.end(); ++it)
            if (!a.contains(it.key())) out.push_back(path + "." + it.key() + ": only played");
        return;
    }
    if (a.size() != b.size()) {
        out.push_back(path + ": " + std::to_string(a.size()) + " items / " + std::to_string(b.size()));
        return;
    }
    for (size_t i = 0; i < a.size(); ++i) differences(a[i], b[i], path + "." + std::to_string(i), out);
}

// The session: runs of every mode and both speeds, ended by the built-in player letting go, one
// continued after a video, with time on the menu between them.
std::vector<KeptRun> recordSession(const TestDir& dir, const std::string& body) {
    twq::AppOptions o;
    o.headless = true;
    o.dataDir = (dir / "data").string();
    o.freshData = true;
    twq::GameApp app(o);
    std::ostringstream out, err;
    twq::ScenarioRunner runner(app, out, err);
    std::vector<KeptRun> runs;
    std::string error;
    std::istringstream lines(body);
    std::string chunk, line;
    // One run per chunk (chunks end at a blank line), so each run's end is taken before the next.
    auto play = [&] {
        auto script = twq::ScenarioScript::parse(chunk, error);
        ASSERT_TRUE(script) << error << "\n" << chunk;
        runner.run(*script);
        chunk.clear();
        auto* rec = app.recording();
        if (rec->runsRecorded() > int(runs.size())) runs.push_back({*rec->lastRun(), rec->lastRunState()});
    };
    while (std::getline(lines, line)) {
        if (line.empty()) play();
        else chunk += line + "\n";
    }
    if (!chunk.empty()) play();
    EXPECT_EQ(err.str(), "");
    return runs;
}

json playAlone(const eng::Replay& replay, std::string& diff) {
    twq::AppOptions o;
    o.headless = true;
    twq::GameApp app(o, &replay);
    twq::ReplayPlayer player(app, replay, twq::ReplayGate::Origin::ScriptRecording);
    std::string error;
    EXPECT_TRUE(player.start(error)) << error;
    while (!player.done()) player.stepFrame();
    player.stepFrame();
    diff = player.differences();
    return twq::RunRecording::runState(app);
}

constexpr const char* kRunOf = R"(until ui.canStartGame == true max 10
autoplay on
tap
until game.state == "Playing" max 2
wait %SECONDS%
autoplay off
until game.isGameStarted == false max 40
)";

// A death with a video ready, watched, and the run goes on to its end.
constexpr const char* kContinued = R"(until ui.canStartGame == true max 10
ads all rewarded ready
tap
until game.state == "Playing" max 2
autoplay on
wait 5
autoplay off
until ui.active.SaveMeMenu == true max 10
wait 0.5
click SaveMeBtn
ad finish
until ui.active.PauseMenu == true max 5
click ReadyBtn
until game.state == "Playing" max 10
autoplay on
wait 4
autoplay off
until game.isGameStarted == false max 40
)";

// The share sheet and the boards opened on the menu before a run: what they show then is not
// the run's.
constexpr const char* kShareAndBoards = R"(until ui.canStartGame == true max 10
click shareBtn
wait 0.5
click ShareCloseBtn
click leaderboardsBtn
wait 0.5
click LeaderboardsCloseBtn
wait 0.5
)";

std::string run(int seconds) {
    std::string s = kRunOf;
    s.replace(s.find("%SECONDS%"), 9, std::to_string(seconds));
    return s;
}

std::string mode(int m) {
    return "until ui.canStartGame == true max 10\nwait 1\nclick modesBtn\nuntil ui.active.gameModeUI == true max 1\nclick "
           "LoadGameMode_" +
           std::to_string(m) + "\nuntil level.controller == \"LevelController" + std::to_string(m) + "\" max 3\n";
}

TEST(Replay_RunAlone, EveryRunOfASessionPlaysAloneToTheSameEnd) {
    TestDir dir;
    std::string session =
        "pref int keyIsFirstTimeLaunch 1\npref int currency 40\npref int TryFastMenuShown 1\npref int RuleCardSeen_classic 1\n"
        "pref int RuleCardSeen_tiktok 1\npref int RuleCardSeen_inverse 1\npref int RuleCardSeen_escape 1\n"
        "boot\n" +
        run(6) + "\nwait 3\n" + kShareAndBoards + run(12) + "\n" + mode(3) + run(8) + "\nwait 7\n" + run(4) + "\n" + mode(1) +
        run(9) + "\n" + mode(2) + run(7) + "\n" + run(3) + "\n" + mode(0) + kContinued + "\n" +
        "until ui.canStartGame == true max 10\nwait 2\nclick FastModeBtn\nwait 1\n" + run(10) + "\n";
    std::vector<KeptRun> runs = recordSession(dir, session);
    ASSERT_EQ(runs.size(), 9u);
    for (size_t i = 0; i < runs.size(); ++i) {
        const KeptRun& k = runs[i];
        std::string diff;
        json played = playAlone(k.replay, diff);
        std::vector<std::string> where;
        differences(k.state, played, "", where);
        std::string list;
        for (size_t j = 0; j < where.size() && j < 25; ++j) list += "  " + where[j] + "\n";
        EXPECT_TRUE(where.empty()) << "run " << i << " (" << k.replay.runMode << " " << k.replay.runSpeed << ", "
                                   << k.replay.frames << " frames): " << where.size() << " differences\n"
                                   << list;
        EXPECT_EQ(diff, "") << "run " << i;
    }
}

}  // namespace
