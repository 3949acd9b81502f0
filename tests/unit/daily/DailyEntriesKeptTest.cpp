#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "../prefs/TestDir.h"
#include "src/app/AppOptions.h"
#include "src/app/GameApp.h"
#include "src/app/RunRecording.h"
#include "src/app/ScenarioRunner.h"
#include "src/daily/DailySeed.h"
#include "src/scenario/ScenarioScript.h"
#include "src/track/RunTrack.h"

namespace {

namespace fs = std::filesystem;

// The day's entry is kept, and only the newest days' entries keep their replays (game.json's
// daily.keptEntries, 30): older ones go with their tracks. The day's own, the best runs and files
// of other names stay. Both ways of writing: on the writer's thread (desktop) and in place
// between frames (the page).
TEST(Daily_Entries, OnlyTheNewestDaysKeepTheirReplays) {
    const int64_t today = twq::DailySeed::dayNumber(2027, 1, 2);
    for (const bool inPlace : {false, true}) {
        SCOPED_TRACE(inPlace ? "written in place" : "written on the writer's thread");
        TestDir dir;
        const fs::path data = dir / "data";
        const fs::path replays = twq::RunRecording::bestRunFile(data, 0, false).parent_path();
        fs::create_directories(replays);
        auto entryOf = [&](int64_t day) { return twq::RunRecording::dailyRunFile(data, twq::DailySeed::dateAt(day * 86400)); };
        // Entries of the 60 days before, on and off; the oldest with its track.
        std::vector<fs::path> older;
        for (int64_t d = today - 60; d < today; d += (d % 3 == 0 ? 2 : 1)) {
            older.push_back(entryOf(d));
            writeFile(older.back(), "an older day's entry");
        }
        writeFile(twq::RunTrack::besideReplay(older.front()), "its track");
        const std::vector<fs::path> others = {twq::RunRecording::bestRunFile(data, 0, false), replays / "daily-notes.replay",
                                              replays / "daily-2026-02-30.replay", replays / "daily-2026-12-01.replay.part"};
        for (const fs::path& f : others) writeFile(f, "not an entry of a day");

        twq::AppOptions o;
        o.headless = true;
        o.dataDir = data.string();
        o.mainThreadSaves = inPlace;
        twq::GameApp app(o);
        std::ostringstream out, err;
        twq::ScenarioRunner runner(app, out, err);
        std::string error;
        auto script = twq::ScenarioScript::parse(R"(pref int keyIsFirstTimeLaunch 1
pref int lifeTimePlays 2
pref int RuleCardSeen_classic 1
clock 1798848000
boot
until ui.canStartGame == true max 10
click modesBtn
until ui.active.gameModeUI == true max 1
click DailyBtn
until ui.canStartGame == true max 10
tap
until game.state == "Playing" max 2
until game.isGameStarted == false max 40
expect daily.entryScore != null
)",
                                                 error);
        ASSERT_TRUE(script) << error;
        EXPECT_EQ(runner.run(*script), 0) << err.str();
        app.recording()->drain();

        EXPECT_TRUE(fs::exists(entryOf(today)));
        const size_t kept = 29;  // the day's own is the 30th
        ASSERT_GT(older.size(), kept);
        for (size_t i = 0; i < older.size(); ++i)
            EXPECT_EQ(fs::exists(older[i]), i >= older.size() - kept) << older[i].filename();
        EXPECT_FALSE(fs::exists(twq::RunTrack::besideReplay(older.front())));
        for (const fs::path& f : others) EXPECT_TRUE(fs::exists(f)) << f.filename();
    }
}

}  // namespace
