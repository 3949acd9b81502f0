#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "../prefs/TestDir.h"
#include "engine/backend/Replay.h"
#include "engine/backend/ReplayLink.h"
#include "src/app/AppOptions.h"
#include "src/app/GameApp.h"
#include "src/app/ReplayPlayer.h"
#include "src/app/RunRecording.h"
#include "src/app/ScenarioRunner.h"
#include "src/scenario/ScenarioScript.h"

namespace {

// A two-minute classic run of the built-in player, let go at the end, as the recorder keeps it.
eng::Replay RecordTwoMinuteRun() {
    TestDir dir;
    twq::AppOptions o;
    o.headless = true;
    o.dataDir = (dir / "data").string();
    o.freshData = true;
    twq::GameApp app(o);
    std::ostringstream out, err;
    twq::ScenarioRunner runner(app, out, err);
    std::string error;
    auto script = twq::ScenarioScript::parse(R"(pref int keyIsFirstTimeLaunch 1
until ui.canStartGame == true max 10
autoplay on
tap
until game.state == "Playing" max 2
wait 120
autoplay off
until game.isGameStarted == false max 40
)",
                                             error);
    EXPECT_TRUE(script) << error;
    runner.run(*script);
    EXPECT_EQ(app.recording()->runsRecorded(), 1);
    return *app.recording()->lastRun();
}

}  // namespace

// Record, pack, unpack, play: the link holds the replay to the byte and plays to the same end;
// a two-minute run fits in 2 KB.
TEST(Replay_Link, ARunGoesThroughALinkWhole) {
    eng::Replay run = RecordTwoMinuteRun();
    ASSERT_GE(run.frames, 7200u);
    std::string link = eng::ReplayLink::pack(run);
    EXPECT_LE(link.size(), 2048u) << "a two-minute run's link";
    std::string error;
    auto back = eng::ReplayLink::unpack("https://example.com/twirqs/#run=" + link, TWIRQS_VERSION, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->toText(), run.toText());
    ASSERT_TRUE(twq::ReplayPlayer::validate(*back, error)) << error;

    twq::AppOptions o;
    o.headless = true;
    twq::GameApp app(o, &*back);
    twq::ReplayPlayer player(app, *back);
    ASSERT_TRUE(player.start(error)) << error;
    while (!player.done()) player.stepFrame();
    player.stepFrame();
    EXPECT_EQ(player.differences(), "");
}

// A link that is not whole is refused with one line saying so, before anything of it is played.
TEST(Replay_Link, ADamagedLinkIsRefusedInOneLine) {
    eng::Replay run;
    run.version = TWIRQS_VERSION;
    run.seed = 7;
    run.frames = 10;
    run.events.push_back({3, eng::ReplayEvent::Kind::Clock, {}, 1798914600});
    const std::string link = eng::ReplayLink::pack(run);
    std::string error;
    ASSERT_TRUE(eng::ReplayLink::unpack(link, TWIRQS_VERSION, error)) << error;

    std::string flipped = link;
    flipped[link.size() / 2] = flipped[link.size() / 2] == 'A' ? 'B' : 'A';
    const struct {
        const char* what;
        std::string link;
    } cases[] = {
        {"empty", "#run="},
        {"a character a link never has", "#run=" + link.substr(0, 10) + "*" + link.substr(10)},
        {"cut short", link.substr(0, link.size() - 3)},
        {"one character changed", flipped},
        {"far too long", std::string(eng::ReplayLink::kMaxLinkBytes + 1, 'A')},
        {"only its check", "AAAAAA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        error.clear();
        EXPECT_FALSE(eng::ReplayLink::unpack(c.link, TWIRQS_VERSION, error));
        EXPECT_NE(error, "");
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}
