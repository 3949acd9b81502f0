/*
 * Decides which day the daily run counts as today, whether a run is that day's entry or practice,
 * and what a finished entry stores and pays. ChooseDaily marks the next run, DayOfNextRun gives
 * its day, RunBegins fixes the day and the entry flag, and RunEnded uses both once and clears
 * them. RunBegins has to come first, since RunEnded does nothing without a run day. The stored day
 * numbers, read as -1 when absent, carry the rules across launches.
 */
#include "src/daily/DailyRun.h"

#include <algorithm>

#include "engine/core/CallTable.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/platform/Services.h"
#include "engine/ui/Text.h"
#include "src/play/PlayServices.h"
#include "src/player/PlayerData.h"
#include "src/player/StoredKeys.h"

using twq::DailySeed::Date;

namespace {

int64_t DayNumber(const Date& d) { return twq::DailySeed::dayNumber(d.year, d.month, d.day); }

Date DateOf(int64_t day) { return twq::DailySeed::dateAt(day * 86400); }

// A stored day number; -1 when there is none (or it is not one).
int64_t StoredDay(std::string_view key) { return StoredKeys::ReadInt(key, -1) < 0 ? -1 : StoredKeys::ReadInt(key, -1); }

}  // namespace

const eng::CallTable* DailyRun::calls() const {
    static const eng::CallTable table{eng::call<&DailyRun::ChooseDaily>("ChooseDaily")};
    return &table;
}

void DailyRun::awake() { instance = this; }

void DailyRun::onDestroy() {
    // A newer instance may already have registered itself in awake; it must stay registered.
    if (instance == this) instance = nullptr;
}

void DailyRun::update() { ShowLines(); }

void DailyRun::ShowLines() {
    int64_t day = chosen_ ? DayNumber(PeekToday()) : -1;
    bool practice = chosen_ && StoredDay(kEntryDay) >= day;
    int s = streak();
    // The texts are rebuilt only on a change, though this runs on each update. shownDay_ starts at
    // -2, which no computed day equals, so the first call always writes.
    if (day == shownDay_ && practice == shownPractice_ && s == shownStreak_) return;
    shownDay_ = day;
    shownPractice_ = practice;
    shownStreak_ = s;
    if (eng::Text* t = menuLine.get()) t->text = MenuText();
    if (eng::Text* t = streakLine.get()) t->text = s > 0 ? "Streak " + std::to_string(s) : std::string();
}

Date DailyRun::PeekToday() const {
    int64_t clockDay = DayNumber(twq::DailySeed::dateAt(gameObject().engine().services().clock().utcSeconds()));
    return DateOf(std::max(clockDay, StoredDay(kLatestDay)));
}

Date DailyRun::Today() {
    int64_t clockDay = DayNumber(twq::DailySeed::dateAt(gameObject().engine().services().clock().utcSeconds()));
    int64_t latest = StoredDay(kLatestDay);
    if (clockDay > latest) {
        StoredKeys::Write(kLatestDay, int(clockDay));
        latest = clockDay;
    }
    return DateOf(latest);
}

void DailyRun::ChooseDaily() {
    if (play::IsGameStarted()) return;
    if (play::IsFastMode()) play::NormalMode();
    play::LoadGameMode(0);
    // After the mode's load, which forgets a daily chosen before it.
    chosen_ = true;
    // Today, unlike PeekToday, stores a newer day, so choosing the daily already moves
    // dailyLatestDay forward, even if no run follows.
    eng::log().info("Daily run chosen: " + twq::DailySeed::format(Today()));
}

std::optional<Date> DailyRun::DayOfNextRun() {
    if (!chosen_ || play::CurrentMode(-1) != 0 || play::IsFastMode()) return std::nullopt;
    return Today();
}

void DailyRun::RunBegins(std::optional<Date> day) {
    runDay_ = day;
    // A daily run is the daily's, chosen on the menu (a replay starts it without the menu).
    if (day) chosen_ = true;
    // With no entry stored, StoredDay gives -1, which is below any day from 1970 on, so the first
    // daily run counts as an entry.
    runIsEntry_ = day && StoredDay(kEntryDay) < DayNumber(*day);
}

int DailyRun::RewardFor(int streak) const {
    // Summed in 64 bits so that a huge streak cannot overflow before the cap applies. With the
    // defaults a streak of 6 pays 10 + 5 * 5 = 35, and one of 10 would give 55 and pays 50.
    int64_t coins = int64_t(rewardBase) + int64_t(rewardStep) * std::max(0, streak - 1);
    return int(std::min<int64_t>(coins, rewardCap));
}

int DailyRun::StreakAfter(int streak, int64_t lastEntryDay, int64_t day) {
    if (lastEntryDay < 0 || lastEntryDay >= day) return 1;
    // Stopping at zero keeps a gap of years to a few steps. A streak of 7 last entered on day 100
    // and entered again on day 103 missed two days: 7, 3, 1, then plus one gives 2.
    for (int64_t missed = day - lastEntryDay - 1; missed > 0 && streak > 0; --missed) streak /= 2;
    return StoredKeys::SaturatingAdd(streak, 1);
}

int DailyRun::streak() const { return StoredKeys::ReadCount(kStreak); }

void DailyRun::RunEnded() {
    if (!runDay_) return;
    Date day = *runDay_;
    bool entry = runIsEntry_;
    runDay_.reset();
    runIsEntry_ = false;
    if (!entry) return;
    int64_t n = DayNumber(day);
    // Checked again: nothing gives a day a second entry.
    if (StoredDay(kEntryDay) >= n) return;
    int score = PlayerData::instance ? PlayerData::instance->currentScore : 0;
    // Worked out before kEntryDay is overwritten below: with the new day already stored,
    // StreakAfter would take its early return and restart the streak at 1.
    int grown = StreakAfter(streak(), StoredDay(kEntryDay), n);
    StoredKeys::Write(kEntryDay, int(n));
    StoredKeys::Write(kEntryScore, score);
    StoredKeys::Write(kStreak, grown);
    eng::log().info("Daily entry " + twq::DailySeed::format(day) + ": " + std::to_string(score) + ", streak " +
                    std::to_string(grown));
    if (StoredDay(kPaidDay) >= n) return;
    int coins = RewardFor(grown);
    StoredKeys::Write(kPaidDay, int(n));
    play::UpdateCurrency(coins);
    eng::log().info("Daily reward: " + std::to_string(coins) + " coins");
}

std::string DailyRun::MenuText() {
    if (!chosen_) return {};
    Date today = PeekToday();
    std::string text = "Daily \xC2\xB7 " + twq::DailySeed::shortName(today);
    if (StoredDay(kEntryDay) >= DayNumber(today)) text += " \xC2\xB7 practice";
    return text;
}

nlohmann::json DailyRun::Dump() {
    Date day = runDay_ ? *runDay_ : PeekToday();
    int64_t n = DayNumber(day);
    bool entered = StoredDay(kEntryDay) >= n;
    nlohmann::json entryScore = nullptr;
    // The score belongs to the stored entry day alone, so a different day reports null.
    if (StoredDay(kEntryDay) == n) entryScore = StoredKeys::ReadCount(kEntryScore);
    bool practice = runDay_ ? !runIsEntry_ : entered;
    return {{"date", twq::DailySeed::format(day)},
            {"seed", twq::DailySeed::forDate(day)},
            {"entryScore", entryScore},
            {"practice", practice},
            {"streak", streak()},
            {"chosen", chosen_},
            {"inRun", runDay_.has_value()},
            {"reward", RewardFor(StreakAfter(streak(), StoredDay(kEntryDay), n))}};
}
