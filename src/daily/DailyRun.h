#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/daily/DailySeed.h"

struct GameConfig;
namespace eng {
class Text;
}

// The daily run: classic rules at normal speed on the day's seed (DailySeed), chosen with the
// modes panel's DAILY. The first finished daily run of a UTC day is the day's entry, which keeps
// its score and replay and pays a coin reward that grows with the streak; later runs that day are
// practice.
//
// Days and the clock:
// - The day is the UTC date of the wall clock, but never earlier than the latest day the game
//   has seen: a clock set back gives the latest day again (practice once its entry is played),
//   never an earlier day's seed or a second entry.
// - A run takes its day when it starts and keeps it: a run started before midnight finishes on its
//   day, even as the entry of that day.
// - A day has one entry whatever the clock does (its number is stored before the reward), and the
//   reward of a day is paid once (the day paid is stored with the coins, in the same save).
//
// The streak counts the days of entries in a row. A missed day does not wipe it: every day missed
// halves it (rounded down), and the entry then adds one. A streak of 10 with one day missed comes
// back as 6, with two as 3.
//
// Stored (all in the one settings file, so they are saved together, as every value is):
// dailyEntryDay (the day number of the last entry), dailyEntryScore, dailyStreak, dailyPaidDay,
// dailyLatestDay.
class DailyRun : public eng::ComponentOf<DailyRun> {
public:
    static inline DailyRun* instance = nullptr;

    static constexpr std::string_view kEntryDay = "dailyEntryDay";
    static constexpr std::string_view kEntryScore = "dailyEntryScore";
    static constexpr std::string_view kStreak = "dailyStreak";
    static constexpr std::string_view kPaidDay = "dailyPaidDay";
    static constexpr std::string_view kLatestDay = "dailyLatestDay";

    // From game.json: the entry's coins.
    int rewardBase = 10, rewardStep = 5, rewardCap = 50;
    // The menu's lines (DailyMenuLayout).
    eng::Ref<eng::Text> menuLine, streakLine;

    const char* typeName() const override { return "DailyRun"; }
    const eng::CallTable* calls() const override;
    void awake() override;
    void onDestroy() override;
    void update() override;

    // The modes panel's DAILY: classic at normal speed, the next run from the menu a daily run.
    void ChooseDaily();
    // Another mode or speed was chosen: the next run is an ordinary one.
    void Forget() { chosen_ = false; }
    bool chosen() const { return chosen_; }

    // Today as the daily run counts it (see above); also remembers a later day seen.
    twq::DailySeed::Date Today();
    // The same without remembering (for the dump and the menu's line).
    twq::DailySeed::Date PeekToday() const;
    // The day of the run about to start, when it is a daily run.
    std::optional<twq::DailySeed::Date> DayOfNextRun();
    // A run starts (RunStart): a daily run of `day`, or an ordinary one.
    void RunBegins(std::optional<twq::DailySeed::Date> day);
    bool inDailyRun() const { return runDay_.has_value(); }
    // The day of the daily run under way; none in an ordinary run.
    std::optional<twq::DailySeed::Date> RunDay() const { return runDay_; }
    bool runIsEntry() const { return runIsEntry_; }

    // Coins for the entry of a streak of this many days (1 or more).
    int RewardFor(int streak) const;
    // The streak after an entry on `day` following the last entry on `lastEntryDay` (none: -1).
    static int StreakAfter(int streak, int64_t lastEntryDay, int64_t day);

    int streak() const;
    // The menu's line: "Daily · 2 Jan" (and the streak), "" when the daily is not chosen.
    std::string MenuText();
    // The dump's daily section: date, seed, entryScore (null before today's entry), practice,
    // streak.
    nlohmann::json Dump();

    // The run has ended (GameController::GameEnd, after its score is counted): an entry is kept
    // and paid.
    void RunEnded();

private:
    // Writes the menu's lines when what they say has changed; hides them while a run is under way.
    void ShowLines();

    // What the lines show now: the day (-1: none), practice, the streak.
    int64_t shownDay_ = -2;
    bool shownPractice_ = false;
    int shownStreak_ = -1;
    bool shownInRun_ = false;
    bool chosen_ = false;
    std::optional<twq::DailySeed::Date> runDay_;
    bool runIsEntry_ = false;
};
