/*
 * Pins the daily seed from calendar arithmetic to the printed number. A time in seconds becomes a
 * date, the date a day number counted from 1 January 1970, and that number is mixed into a 64-bit
 * seed. The tests compare these with values written out here, then run the built program and
 * expect it to print the same seed as the library.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "src/daily/DailySeed.h"

namespace {

using twq::DailySeed::Date;

TEST(Daily_Seed, DayNumbersAndDatesAgreeAcrossCalendarEdges) {
    struct Case {
        int64_t seconds;
        Date date;
        int64_t day;
    } cases[] = {
        {0, {1970, 1, 1}, 0},
        {86399, {1970, 1, 1}, 0},
        {86400, {1970, 1, 2}, 1},
        {951782400, {2000, 2, 29}, 11016},  // a leap day of a year divisible by 400
        {4107542400, {2100, 3, 1}, 47541},  // 2100 has no 29 Feb
        {1798761600, {2027, 1, 1}, 20819},
        {1798847999, {2027, 1, 1}, 20819},  // the last second of the day
        {253402214400, {9999, 12, 31}, 2932896},
    };
    // Seconds lead to the date and the date to the day number, so a shared mistake cannot cancel
    // out. For example, 1798847999 / 86400 is just under 20820, which gives day 20819.
    for (const auto& c : cases) {
        EXPECT_EQ(twq::DailySeed::dateAt(c.seconds), c.date) << c.seconds;
        EXPECT_EQ(twq::DailySeed::dayNumber(c.date.year, c.date.month, c.date.day), c.day) << c.seconds;
    }
}

TEST(Daily_Seed, TheSeedIsTheDocumentedFunctionOfTheDate) {
    // Written out here from the header's description, so a change of the function shows.
    auto expected = [](int64_t n) {
        // Unsigned on purpose: the sum and the products are meant to wrap at 2^64, which would be
        // undefined for signed values.
        uint64_t z = uint64_t(n) + 0x9E3779B97F4A7C15ull;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    };
    EXPECT_EQ(twq::DailySeed::forDate(1970, 1, 1), expected(0));
    EXPECT_EQ(twq::DailySeed::forDate(2027, 1, 2), expected(20820));
    EXPECT_EQ(twq::DailySeed::forDate(2027, 1, 2), 8739502991658548851ull);  // pinned: players share it
    EXPECT_NE(twq::DailySeed::forDate(2027, 1, 2), twq::DailySeed::forDate(2027, 1, 3));
}

TEST(Daily_Seed, OnlyAWellFormedRealDateParses) {
    EXPECT_EQ(twq::DailySeed::parse("2027-01-02"), (Date{2027, 1, 2}));
    EXPECT_EQ(twq::DailySeed::parse("2024-02-29"), (Date{2024, 2, 29}));
    // Some of these have the right length and fail on content: a sign that a lenient number parser
    // would accept, a real date before day 0, and 29 February in 2100, a century year not
    // divisible by 400.
    for (const char* bad :
         {"", "2027-1-02", "2027-01-2", "2027/01/02", "2027-01-02 ", " 2027-01-02", "2027-13-01", "2027-00-10", "2027-01-00",
          "2027-02-29", "2100-02-29", "1969-12-31", "+207-01-02", "2027-01-0x", "20270102", "2027-01-02T00"})
        EXPECT_FALSE(twq::DailySeed::parse(bad)) << bad;
    EXPECT_EQ(twq::DailySeed::format({2027, 1, 2}), "2027-01-02");
    EXPECT_EQ(twq::DailySeed::shortName({2027, 1, 2}), "2 Jan");
    EXPECT_EQ(twq::DailySeed::shortName({2027, 12, 31}), "31 Dec");
}

TEST(Daily_Seed, TheCommandLinePrintsTheSeedAndRefusesABadDate) {
    auto run = [](const std::string& args, std::string& out) {
        // popen reads only standard output, so the error stream is folded in to capture the
        // refusal message as well.
        std::string cmd = std::string(TWIRQS_BINARY) + " " + args + " 2>&1";
        FILE* p = popen(cmd.c_str(), "r");
        char buf[512];
        out.clear();
        while (p && fgets(buf, sizeof buf, p)) out += buf;
        // A failed start gives -1, which no exit status equals, so the expectations fail instead
        // of passing on empty output.
        return p ? WEXITSTATUS(pclose(p)) : -1;
    };
    std::string out;
    EXPECT_EQ(run("--daily-seed 2027-01-02", out), 0);
    // Compared whole, so one extra line on either stream fails the test.
    EXPECT_EQ(out, std::to_string(twq::DailySeed::forDate(2027, 1, 2)) + "\n");
    EXPECT_EQ(run("--daily-seed 2027-02-30", out), 2);
    EXPECT_NE(out.find("YYYY-MM-DD"), std::string::npos);
}

}  // namespace
