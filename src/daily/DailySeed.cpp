/*
 * Converts between UTC dates and day numbers, derives a day's seed from its number, and reads and
 * writes dates as text. dayNumber and dateAt are inverses built on the same March-based year, so a
 * change to one needs the matching change in the other. parse returns only dates that pass valid.
 */
#include "src/daily/DailySeed.h"

#include <cstdio>

namespace twq::DailySeed {

namespace {

bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leap(y) ? 29 : kDays[m - 1];
}

// Each step can be undone in 64 bits, so two different days never share a seed.
uint64_t mix(uint64_t z) {
    z ^= z >> 30;
    z *= 0xBF58476D1CE4E5B9ull;
    z ^= z >> 27;
    z *= 0x94D049BB133111EBull;
    z ^= z >> 31;
    return z;
}

}  // namespace

bool valid(int year, int month, int day) {
    // The month is checked before daysInMonth uses it as a table index.
    return year >= 1970 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month);
}

// Days from the civil date, counted in 400-year eras of 146097 days starting in March.
int64_t dayNumber(int year, int month, int day) {
    // January and February count with the year before, which puts a leap day at the year's end.
    int64_t y = int64_t(year) - (month <= 2 ? 1 : 0);
    int64_t era = (y >= 0 ? y : y - 399) / 400;
    int64_t yoe = y - era * 400;
    int64_t mp = month > 2 ? month - 3 : month + 9;
    // Days before the month, counting March as 0: April gives (153 + 2) / 5 = 31.
    int64_t doy = (153 * mp + 2) / 5 + day - 1;
    int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

Date dateAt(int64_t unixSeconds) {
    // Rounds down before 1970 too: second -1 falls on day -1, 1969-12-31.
    int64_t days = unixSeconds >= 0 ? unixSeconds / 86400 : -((-unixSeconds + 86399) / 86400);
    int64_t z = days + 719468;
    int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing; the era's last day, 146096, gives 145999 / 365 =
    // 399, not 400.
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    int64_t d = doy - (153 * mp + 2) / 5 + 1;
    int64_t m = mp < 10 ? mp + 3 : mp - 9;
    int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    return Date{int(y), int(m), int(d)};
}

uint64_t forDate(int year, int month, int day) { return mix(uint64_t(dayNumber(year, month, day)) + 0x9E3779B97F4A7C15ull); }

std::optional<Date> parse(std::string_view t) {
    if (t.size() != 10 || t[4] != '-' || t[7] != '-') return std::nullopt;
    auto digits = [&](size_t from, size_t n, int& out) {
        out = 0;
        for (size_t i = from; i < from + n; ++i) {
            if (t[i] < '0' || t[i] > '9') return false;
            out = out * 10 + (t[i] - '0');
        }
        return true;
    };
    Date d;
    if (!digits(0, 4, d.year) || !digits(5, 2, d.month) || !digits(8, 2, d.day)) return std::nullopt;
    if (!valid(d.year, d.month, d.day)) return std::nullopt;
    return d;
}

std::string format(const Date& d) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year % 10000, d.month % 100, d.day % 100);
    return buf;
}

std::string shortName(const Date& d) {
    static constexpr const char* kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // A month out of range is shown as Jan rather than read past the table.
    int m = d.month >= 1 && d.month <= 12 ? d.month : 1;
    return std::to_string(d.day) + " " + kMonths[m - 1];
}

}  // namespace twq::DailySeed
