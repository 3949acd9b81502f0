#include "server/BoardName.h"

#include <array>

#include "src/daily/DailySeed.h"

namespace twq::server {

namespace {
// The modes a board can hold, by the game's mode index.
constexpr std::array<std::string_view, 4> kModes = {"classic", "tiktok", "inverse", "escape"};

}  // namespace

int64_t BoardName::daysFromCivil(int y, int m, int d) { return DailySeed::dayNumber(y, m, d); }

int64_t BoardName::dayStartMs() const { return daysFromCivil(year, month, day) * 86400000; }

std::optional<BoardName> BoardName::parse(std::string_view name) {
    BoardName b;
    b.text = std::string(name);
    if (name.substr(0, 6) == "daily-") {
        // The game's own reader of a day: exactly YYYY-MM-DD, a real date.
        auto date = DailySeed::parse(name.substr(6));
        if (!date) return std::nullopt;
        b.daily = true;
        b.year = date->year;
        b.month = date->month;
        b.day = date->day;
        return b;
    }
    auto dash = name.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    auto mode = name.substr(0, dash), speed = name.substr(dash + 1);
    if (speed != "normal" && speed != "fast") return std::nullopt;
    for (size_t i = 0; i < kModes.size(); ++i) {
        if (kModes[i] != mode) continue;
        b.mode = int(i);
        b.fast = speed == "fast";
        return b;
    }
    return std::nullopt;
}

}  // namespace twq::server
