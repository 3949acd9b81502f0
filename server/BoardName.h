#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace twq::server {

// A board's name: "<mode>-<speed>" for the modes' boards (classic-normal ... escape-fast), or
// "daily-YYYY-MM-DD" for one day of the daily run. Anything else is no board.
struct BoardName {
    std::string text;
    bool daily = false;
    int mode = 0;  // the game's mode index (modes' boards)
    bool fast = false;
    int year = 0, month = 0, day = 0;  // daily boards

    static std::optional<BoardName> parse(std::string_view name);
    // The daily board's day, in milliseconds since the epoch (UTC midnight).
    int64_t dayStartMs() const;
    // Days since 1970-01-01 of a civil date (proleptic Gregorian).
    static int64_t daysFromCivil(int y, int m, int d);
};

}  // namespace twq::server
