#include "server/BoardName.h"

#include <array>

namespace twq::server {

namespace {
// The modes a board can hold, by the game's mode index.
constexpr std::array<std::string_view, 4> kModes = {"classic", "tiktok", "inverse", "escape"};

bool digits(std::string_view s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return !s.empty();
}

int number(std::string_view s) {
    int n = 0;
    for (char c : s) n = n * 10 + (c - '0');
    return n;
}
}  // namespace

int64_t BoardName::daysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

int64_t BoardName::dayStartMs() const { return daysFromCivil(year, month, day) * 86400000; }

std::optional<BoardName> BoardName::parse(std::string_view name) {
    BoardName b;
    b.text = std::string(name);
    if (name.size() == 16 && name.substr(0, 6) == "daily-" && name[10] == '-' && name[13] == '-') {
        auto y = name.substr(6, 4), m = name.substr(11, 2), d = name.substr(14, 2);
        if (!digits(y) || !digits(m) || !digits(d)) return std::nullopt;
        b.daily = true;
        b.year = number(y);
        b.month = number(m);
        b.day = number(d);
        static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        if (b.year < 2000 || b.month < 1 || b.month > 12 || b.day < 1 || b.day > kDays[b.month - 1]) return std::nullopt;
        bool leap = (b.year % 4 == 0 && b.year % 100 != 0) || b.year % 400 == 0;
        if (b.month == 2 && b.day == 29 && !leap) return std::nullopt;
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
