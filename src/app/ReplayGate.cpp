/*
 * Decides whether a replay may be played, and words the reason when it may not. Events go through
 * event() one at a time; header() then checks the rules, the run's mode and speed, the daily date,
 * the settings and the end's check, stopping at the first thing it refuses. The two share
 * turnedWide_, which event() sets and header() reads, so the events have to come first; whole()
 * keeps that order for a replay in memory. Nothing sets turnedWide_ back, so each replay needs a
 * gate of its own.
 */
#include "src/app/ReplayGate.h"

#include <algorithm>
#include <cctype>

#include "engine/log/Printable.h"
#include "engine/render/ScreenShape.h"
#include "src/app/RunStart.h"
#include "src/daily/DailySeed.h"
#include "src/scenario/ScenarioScript.h"

namespace twq {

using nlohmann::json;

// A script's clock and a replay's take the same range, so a recorded script replays.
static_assert(eng::Replay::kMaxClock == ScenarioScript::kMaxClock);

namespace {

// The match is exact: for "offline" the text "1" passes, while "true" or "1" with a space does
// not.
bool oneOf(std::string_view v, std::initializer_list<std::string_view> allowed) {
    return std::find(allowed.begin(), allowed.end(), v) != allowed.end();
}

// The `set KEY VALUE` lines a recording writes (RunRecording::begin), each at most once.
struct SettingRow {
    std::string_view key;
    bool (*valid)(std::string_view value);
    std::string_view takes;  // for the refusal
};
// header() finds a setting's row by its key. The lambdas capture nothing, which lets them convert
// to the plain function pointer in SettingRow.
const SettingRow kSettings[] = {
    {"services",
     [](std::string_view v) {
         return oneOf(v, {"desktop", "scripted"});
     },
     "desktop or scripted"},
    {"offline",
     [](std::string_view v) {
         return oneOf(v, {"0", "1"});
     },
     "0 or 1"},
    {"dev",
     [](std::string_view v) {
         return oneOf(v, {"0", "1"});
     },
     "0 or 1"},
    // A run replay's surroundings at its start (RunStart::Surroundings).
    {"surroundings", RunStart::SurroundingsValid, "the numbers a run's start writes"},
};

// The fields of the end's check (RunRecording::check), every one required: an end that checks
// nothing would prove nothing.
bool wholeNumber(const json& v) { return v.is_number_integer(); }
// True for whole numbers too, so a rotation written as 90 passes as well as 90.5.
bool number(const json& v) { return v.is_number(); }
bool stateName(const json& v) {
    if (!v.is_string()) return false;
    const std::string& s = v.get_ref<const std::string&>();
    // isalnum needs a value that fits an unsigned char, so the lambda's parameter type keeps a
    // byte above 127 from reaching it as a negative number.
    return !s.empty() && s.size() <= 64 &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}
// RunRecording::checkOf prints the checksum with leading zeros, so even a small one such as 255
// has all 16 digits: 00000000000000ff.
bool digest(const json& v) {
    if (!v.is_string()) return false;
    const std::string& s = v.get_ref<const std::string&>();
    return s.size() == 16 && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isxdigit(c); });
}
struct CheckRow {
    std::string_view key;
    bool (*valid)(const json& value);
    std::string_view takes;
};
// header() uses this table both ways: a field without a row is refused, and so is a row without
// its field. The end therefore holds exactly these six.
const CheckRow kCheck[] = {
    {"frame", wholeNumber, "a whole number"}, {"score", wholeNumber, "a whole number"}, {"coins", wholeNumber, "a whole number"},
    {"state", stateName, "a state's name"},   {"ballRotation", number, "a number"},     {"digest", digest, "16 hex digits"},
};

// A stored setting's key and text: bounded, so the store in memory stays small.
constexpr size_t kMaxStoredKeyBytes = 256;
// 16 << 10 is 16384 bytes; a text of exactly that size still passes, since header() refuses only
// longer ones.
constexpr size_t kMaxStoredTextBytes = 16u << 10;

}  // namespace

bool ReplayGate::header(const eng::Replay& replay, std::string& error) const {
    // Replays of kUprightSameRules count as current as long as no event turned the screen wide.
    // One that names no rules skips the version test below.
    const bool uprightSame = replay.rules && *replay.rules == RunStart::kUprightSameRules && !turnedWide_;
    if (replay.rules && *replay.rules != RunStart::kRulesVersion && !uprightSame) {
        error = "the replay was played under rules " + std::to_string(*replay.rules) + "; this twirqs plays rules " +
                std::to_string(RunStart::kRulesVersion);
        // With these rules the refusal is reached only when turnedWide_ is set, so the message
        // names the wide screen as the reason.
        if (*replay.rules == RunStart::kUprightSameRules) error += " on a wide screen";
        return false;
    }
    if (replay.isRun()) {
        int mode = RunStart::ModeFromName(replay.runMode);
        if (mode < 0 || !(replay.runSpeed == "normal" || replay.runSpeed == "fast")) {
            error = "the run's mode or speed ('" + eng::printable(replay.runMode) + " " + eng::printable(replay.runSpeed) +
                    "') is not one of this game's";
            return false;
        }
        // ReplayPlayer::start() sets the surroundings from this line, so a run without it is
        // refused here and not halfway through its start.
        if (replay.setting("surroundings").empty()) {
            error = "a run replay needs its surroundings";
            return false;
        }
    }
    if (!replay.daily.empty()) {
        auto day = DailySeed::parse(replay.daily);
        // Only a run can carry a daily date, so a whole session with one is refused. Past this
        // test, day holds a value and can be read.
        if (!day || !replay.isRun()) {
            error = "the daily date '" + eng::printable(replay.daily) + "' is not a day of a run";
            return false;
        }
        // The day's rings are the day's: a daily run of another seed is no daily run.
        if (replay.seed != DailySeed::forDate(*day) || replay.runMode != RunStart::ModeName(0) || replay.runSpeed != "normal") {
            error = "a daily run of " + replay.daily + " plays that day's seed, classic, at normal speed";
            return false;
        }
    }
    for (size_t i = 0; i < replay.settings.size(); ++i) {
        const auto& [key, value] = replay.settings[i];
        const SettingRow* row = nullptr;
        for (const SettingRow& r : kSettings)
            if (r.key == key) row = &r;
        if (!row) {
            error = "the setting '" + eng::printable(key) + "' is not one a replay holds";
            return false;
        }
        // Each setting is compared with those before it: in offline, dev, offline the third meets
        // the first and is refused. Those before it are known and distinct by now, so the inner
        // loop passes at most four.
        for (size_t j = 0; j < i; ++j)
            if (replay.settings[j].first == key) {
                error = "the setting " + std::string(row->key) + " is given twice";
                return false;
            }
        if (!row->valid(value)) {
            error = "the setting " + std::string(row->key) + " takes " + std::string(row->takes) + ", not '" +
                    eng::printable(value) + "'";
            return false;
        }
    }
    for (const auto& [key, value] : replay.prefs) {
        // Only text has a length to bound. For a stored value of another type get_if gives null,
        // and the key alone is measured.
        const std::string* text = std::get_if<std::string>(&value);
        if (key.empty() || key.size() > kMaxStoredKeyBytes || (text && text->size() > kMaxStoredTextBytes)) {
            error = "the stored setting '" + eng::printable(key) + "' is longer than a stored setting may be";
            return false;
        }
    }
    // Has to come before the loops: key() on a JSON iterator throws when the value is not an
    // object.
    if (!replay.check.is_object()) {
        error = "the end has no check";
        return false;
    }
    for (auto it = replay.check.begin(); it != replay.check.end(); ++it) {
        bool known = false;
        for (const CheckRow& r : kCheck) known = known || r.key == it.key();
        if (!known) {
            error = "the end checks '" + eng::printable(it.key()) + "', which a replay does not hold";
            return false;
        }
    }
    // A missing field and one of the wrong kind get the same message: a score of 1.5 gives "the
    // end's score needs a whole number".
    for (const CheckRow& r : kCheck) {
        auto it = replay.check.find(r.key);
        if (it == replay.check.end() || !r.valid(*it)) {
            error = "the end's " + std::string(r.key) + " needs " + std::string(r.takes);
            return false;
        }
    }
    return true;
}

bool ReplayGate::event(const eng::ReplayEvent& e, std::string& why) const {
    if (e.kind == eng::ReplayEvent::Kind::Screen) {
        const float* s = e.screen;
        // Stays set even if a later event turns the screen upright again, because one wide stretch
        // is enough for header() to refuse the earlier rules.
        if (eng::ScreenShape::of(s[0], s[1], s[2], s[3], s[4], s[5]).isWide()) turnedWide_ = true;
        return true;
    }
    // Only commands depend on the replay's origin; a clock event, for one, plays from outside as
    // well.
    if (e.kind != eng::ReplayEvent::Kind::Command) return true;
    if (origin_ == Origin::Outside) {
        why = "a replay holds no commands ('" + eng::printable(e.text, 40) +
              "'); a scenario script's recording plays with --script-commands";
        return false;
    }
    std::string error;
    auto script = ScenarioScript::parse(e.text, error);
    // The text must parse to exactly one command, and its verb must be one that changes the
    // surroundings. The order matters: script is empty after a failed parse, and commands()[0]
    // needs an entry.
    if (!script || script->commands().size() != 1 || !ScenarioScript::changesSurroundings(script->commands()[0].verb)) {
        why = "'" + eng::printable(e.text, 40) + "' is not a command a replay plays";
        return false;
    }
    return true;
}

bool ReplayGate::whole(const eng::Replay& replay, std::string& error) const {
    for (const eng::ReplayEvent& e : replay.events) {
        std::string why;
        if (!event(e, why)) {
            // A replay in memory has no lines to point to, so the event's frame tells where the
            // refusal lies.
            error = "frame " + std::to_string(e.frame) + ": " + why;
            return false;
        }
    }
    return header(replay, error);
}

}  // namespace twq
