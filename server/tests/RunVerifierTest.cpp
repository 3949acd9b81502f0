// The proof: a real run's replay is accepted with its score; every way a replay can lie is refused
// with its reason.
#include <gtest/gtest.h>

#include <functional>

#include "engine/backend/Replay.h"
#include "server/RunVerifier.h"
#include "server/tests/Fixtures.h"
#include "src/app/GameApp.h"
#include "src/app/RunStart.h"
#include "src/daily/DailySeed.h"

namespace twq::server {
namespace {

using test::fixtureRuns;

// A replay changed through the game's own reader and writer, so its checksum is right again:
// the lie is in what it says, not in a broken file.
std::string rewritten(const std::string& text, const std::function<void(eng::Replay&)>& change) {
    // `text` has to be a replay that reads, since the change is applied to the parsed object; the
    // callers all hand in a fixture's replay. Taking `change` as a function lets each case name
    // just the fields it lies about, and the rest of the run stays as recorded.
    std::string error;
    auto r = eng::Replay::parse(text, "", error);
    EXPECT_TRUE(r) << error;
    change(*r);
    return r->toText();
}

// Whole days times the 86400000 ms of a day, which gives midnight UTC: 2 January 2027 is day
// 20820, so 1798848000000. The tests hand this to the verifier as the present time, so no result
// depends on the machine's clock.
int64_t dayMs(int y, int m, int d) { return BoardName::daysFromCivil(y, m, d) * 86400000; }

TEST(RunVerifier, AcceptsRealRunsWithTheirScores) {
    // The default data folder is the one the fixtures were recorded with; a replay played on other
    // data could end elsewhere. The empty braces keep the default limits.
    RunVerifier v(GameApp::defaultGameDataDir(), {});
    auto board = *BoardName::parse("classic-normal");
    for (const auto& run : fixtureRuns()) {
        SCOPED_TRACE(run.score);
        // A fixture whose replay holds no score carries -1, so this stops the test before such a
        // run is claimed.
        ASSERT_GT(run.score, 0);
        auto verdict = v.check(board, run.score, run.replay, dayMs(2027, 1, 2));
        EXPECT_TRUE(verdict.accepted) << verdict.reason;
        EXPECT_EQ(verdict.score, run.score);
        // A frame count above zero shows that the verdict comes with a played run, not just with
        // the claimed score handed back.
        EXPECT_GT(verdict.frames, 0u);
    }
}

TEST(RunVerifier, AcceptsADailyEntryOnItsDayAndTheGraceAfter) {
    RunVerifier v(GameApp::defaultGameDataDir(), {});
    const auto& run = test::dailyEntry();
    ASSERT_GT(run.score, 0);
    auto board = *BoardName::parse(run.board);
    // One second into the day, then five minutes (5 * 60000 ms) into the next, when the day is
    // over but its entry is still taken.
    for (int64_t now : {dayMs(2027, 1, 2) + 1000, dayMs(2027, 1, 3) + 5 * 60000}) {
        auto verdict = v.check(board, run.score, run.replay, now);
        EXPECT_TRUE(verdict.accepted) << verdict.reason;
        EXPECT_EQ(verdict.score, run.score);
    }
    // The same replay and score on a mode's board must fail, though everything in the replay
    // itself is true.
    EXPECT_FALSE(v.check(*BoardName::parse("classic-normal"), run.score, run.replay, dayMs(2027, 1, 2)).accepted);
}

TEST(RunVerifier, RefusesEveryLieWithItsReason) {
    // The run with the lowest target, 6 points. It can score more before the ball dies, so the
    // cases count from run.score and never from 6.
    const auto& run = fixtureRuns()[0];
    const std::string& text = run.replay;
    struct Case {
        const char* what;
        std::string board;
        int64_t score;
        std::string replay;
        RunVerifier::Limits limits;
        std::string reason;  // a part of the reason given
    };
    RunVerifier::Limits normal;
    RunVerifier::Limits shortBoard;
    // The refusal has to name this limit as 10, that is 600 frames at 60 to the unit. The fixture
    // must be longer than 600 frames for the case to hold.
    shortBoard.maxFrames = 600;
    RunVerifier::Limits noTime;
    // With no budget at all the check runs out of time however fast the machine is.
    noTime.budgetMs = 0;
    std::string damaged = text;
    // Changes the one character after the first " in ": a 'd' becomes 'u', anything else becomes
    // 'd', so the byte differs whatever it was. The length stays the same and the text does not
    // pass through rewritten(), so the old checksum is left to disagree.
    damaged[damaged.find(" in ") + 4] = damaged[damaged.find(" in ") + 4] == 'd' ? 'u' : 'd';
    const Case cases[] = {
        {"another score claimed", "classic-normal", run.score + 1, text, normal, "scores " + std::to_string(run.score)},
        {"another board", "classic-fast", run.score, text, normal, "not one of the board classic-fast"},
        {"another mode", "escape-normal", run.score, text, normal, "not one of the board"},
        {"cut short", "classic-normal", run.score, text.substr(0, text.size() / 2), normal, "cut or damaged"},
        {"a changed byte", "classic-normal", run.score, damaged, normal, "cut or damaged"},
        {"not a replay", "classic-normal", run.score, "hello", normal, "cut or damaged"},
        {"an older version of the rules", "classic-normal", run.score,
         rewritten(text, [](eng::Replay& r) { r.version = "0.0.9"; }), normal, "version 0.0.9"},
        {"development mode", "classic-normal", run.score,
         rewritten(text,
                   [](eng::Replay& r) {
                       // An existing "dev" setting is overwritten and a new one is added only if
                       // none was found, so the replay never gains a second entry of that name.
                       bool set = false;
                       for (auto& s : r.settings)
                           if (s.first == "dev") set = (s.second = "1", true);
                       if (!set) r.settings.emplace_back("dev", "1");
                   }),
         normal, "development mode"},
        {"a scripted command", "classic-normal", run.score,
         rewritten(text,
                   [](eng::Replay& r) {
                       eng::ReplayEvent e;
                       // Sharing the last event's frame keeps the list in frame order after the
                       // push_back, so the command itself is what gets refused.
                       e.frame = r.events.back().frame;
                       e.kind = eng::ReplayEvent::Kind::Command;
                       e.text = "pref int currency 100000";
                       r.events.push_back(e);
                   }),
         normal, "a replay holds no commands"},
        {"longer than the board allows", "classic-normal", run.score, text, shortBoard, "takes at most 10"},
        {"a tap that was not there", "classic-normal", run.score,
         rewritten(text,
                   [](eng::Replay& r) {
                       // Only inputs after frame 300 move, so the opening plays as recorded and
                       // the run parts from its recorded end later on.
                       for (auto& e : r.events)
                           if (e.kind == eng::ReplayEvent::Kind::Input && e.frame > 300) {
                               e.frame += 7;  // the same taps a few frames late: the run goes elsewhere
                           }
                       // A moved input can pass an event that stayed: one at 310 goes to 317,
                       // behind another kind of event at 313. Sorting puts the frames in order
                       // again, and the stable sort keeps events of one frame in their recorded
                       // order.
                       std::stable_sort(r.events.begin(), r.events.end(),
                                        [](const eng::ReplayEvent& a, const eng::ReplayEvent& b) { return a.frame < b.frame; });
                   }),
         normal, "does not reach its own end"},
        // An end emptied so that nothing differs is refused before it plays: an end checks all.
        {"a run cut short with its end emptied", "classic-normal", 0,
         rewritten(text,
                   [](eng::Replay& r) {
                       r.events.erase(std::remove_if(r.events.begin(), r.events.end(),
                                                     [](const eng::ReplayEvent& e) { return e.frame >= 300; }),
                                      r.events.end());
                       // Matches the erase above: events of frames 0 to 299 are left, so none lies
                       // past the new end.
                       r.frames = 300;
                       r.check = nlohmann::json::object();
                       r.watchFrom.reset();
                   }),
         normal, "the end's frame needs a whole number"},
        {"out of time", "classic-normal", run.score, text, noTime, "ran out of time"},
        {"the built-in player", "classic-normal", run.score, rewritten(text, [](eng::Replay& r) { r.autoplay = true; }), normal,
         "built-in player"},
        {"older rules", "classic-normal", run.score, rewritten(text, [](eng::Replay& r) { r.rules = *r.rules - 1; }), normal,
         "rules " + std::to_string(RunStart::kRulesVersion - 1)},
        {"a whole session, not a run", "classic-normal", run.score,
         rewritten(text,
                   [](eng::Replay& r) {
                       // The reason expected is "not one run", not the board mismatch that a wrong
                       // speed alone gives below.
                       r.runMode.clear();
                       r.runSpeed.clear();
                       r.start.reset();
                   }),
         normal, "not one run"},
        {"a run marked fast on a normal board", "classic-normal", run.score,
         rewritten(text, [](eng::Replay& r) { r.runSpeed = "fast"; }), normal, "not one of the board"},
        {"a daily run on a mode's board", "classic-normal", run.score,
         rewritten(text,
                   [](eng::Replay& r) {
                       // Mark and seed agree with each other, so the board is the only thing
                       // wrong.
                       r.daily = "2027-01-02";
                       r.seed = DailySeed::forDate(2027, 1, 2);
                   }),
         normal, "its daily board"},
        {"another day's run", "daily-2027-01-02", run.score,
         rewritten(text,
                   [](eng::Replay& r) {
                       // A consistent daily run of 1 January, claimed on the board of the 2nd.
                       r.daily = "2027-01-01";
                       r.seed = DailySeed::forDate(2027, 1, 1);
                   }),
         normal, "not the daily run of 2027-01-02"},
        {"the day's mark on another seed", "daily-2027-01-02", run.score,
         rewritten(text, [](eng::Replay& r) { r.daily = "2027-01-02"; }), normal, "plays that day's seed"},
        {"the day's seed played another way", "daily-2027-01-02", run.score,
         rewritten(text,
                   [](eng::Replay& r) {
                       // Board, mark and seed all agree here, so nothing in the header gives it
                       // away. Only playing it does: the taps were made for another seed's rings.
                       r.daily = "2027-01-02";
                       r.seed = DailySeed::forDate(2027, 1, 2);
                   }),
         normal, "does not reach its own end"},
        {"a day not begun", "daily-2027-01-03", run.score, text, normal, "not open yet"},
        {"a day long gone", "daily-2026-12-31", run.score, text, normal, "has closed"},
        {"a negative score", "classic-normal", -1, text, normal, "never negative"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A verifier for each case, since the limits are given when it is made.
        RunVerifier v(GameApp::defaultGameDataDir(), c.limits);
        // The time is 01:00 on 2 January 2027: that day's board is open, the 3rd has not begun,
        // and 31 December ended 25 hours ago. The board is dereferenced unchecked, so every name
        // in the table must be one that parses.
        auto verdict = v.check(*BoardName::parse(c.board), c.score, c.replay, dayMs(2027, 1, 2) + 3600000);
        EXPECT_FALSE(verdict.accepted);
        // Matching the reason keeps a case from passing because some other check refused it first.
        // A change to the verifier's wording has to be made in the table too.
        EXPECT_NE(verdict.reason.find(c.reason), std::string::npos) << verdict.reason;
    }
}

TEST(BoardName, ReadsOnlyTheBoardsThereAre) {
    struct Case {
        const char* name;
        bool ok;
        // Mode and speed are compared only for mode boards; in the daily and refused rows they are
        // fillers.
        int mode;
        bool fast;
    };
    // The dates come in pairs around the calendar's rules: 29 February exists in 2028, a leap
    // year, and not in 2027. The others try month 13, a two-digit year, a trailing character, a
    // day before 1970 and a letter among the digits.
    const Case cases[] = {
        {"classic-normal", true, 0, false},    {"tiktok-fast", true, 1, true},
        {"inverse-normal", true, 2, false},    {"escape-fast", true, 3, true},
        {"daily-2027-01-02", true, 0, false},  {"daily-2028-02-29", true, 0, false},
        {"daily-2027-02-29", false, 0, false}, {"daily-2027-13-01", false, 0, false},
        {"daily-27-01-02", false, 0, false},   {"daily-2027-01-02x", false, 0, false},
        {"daily-1969-12-31", false, 0, false}, {"classic", false, 0, false},
        {"classic-slow", false, 0, false},     {"Classic-normal", false, 0, false},
        {"mode4-normal", false, 0, false},     {"", false, 0, false},
        {"daily-2027-0a-02", false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto b = BoardName::parse(c.name);
        // An ASSERT, so that a wrong answer ends the test before the fields are read.
        ASSERT_EQ(b.has_value(), c.ok);
        if (!b || b->daily) continue;
        EXPECT_EQ(b->mode, c.mode);
        EXPECT_EQ(b->fast, c.fast);
    }
    ASSERT_TRUE(BoardName::parse("daily-2000-01-02"));
    // 2 January 2000 is day 10958 counted from 1 January 1970, and 10958 * 86400000 =
    // 946771200000.
    EXPECT_EQ(BoardName::parse("daily-2000-01-02")->dayStartMs(), 946771200000);
}

}  // namespace
}  // namespace twq::server
