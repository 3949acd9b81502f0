#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The daily run's seed: one per UTC calendar day, the same for every player on every build.
//
// The seed of a day is a fixed function of its date, so tools and the score server can compute it:
//   n    = the day's number counted from 1970-01-01 (which is day 0), proleptic Gregorian calendar
//   seed = mix(n + 0x9E3779B97F4A7C15)   (wrapping 64-bit arithmetic)
// where mix is the 64-bit finaliser: z ^= z >> 30; z *= 0xBF58476D1CE4E5B9; z ^= z >> 27;
// z *= 0x94D049BB133111EB; z ^= z >> 31. Integer steps only, so no build can differ.
namespace twq::DailySeed {

struct Date {
    int year = 1970;
    int month = 1;
    int day = 1;
    bool operator==(const Date&) const = default;
    auto operator<=>(const Date&) const = default;
};

// The days from 1970-01-01 to this date (negative before it).
int64_t dayNumber(int year, int month, int day);
// The UTC date of a moment given in seconds since 1970-01-01 00:00 UTC.
Date dateAt(int64_t unixSeconds);
// Whether year-month-day is a real date of years 1970 to 9999.
bool valid(int year, int month, int day);

uint64_t forDate(int year, int month, int day);
inline uint64_t forDate(const Date& d) { return forDate(d.year, d.month, d.day); }

// Reads exactly "YYYY-MM-DD" naming a real date of 1970 to 9999; anything else is refused.
std::optional<Date> parse(std::string_view text);
// "YYYY-MM-DD".
std::string format(const Date& d);
// The day as the menu names it: "2 Jan".
std::string shortName(const Date& d);

}  // namespace twq::DailySeed
