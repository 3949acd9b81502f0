/*
 * Checks number formatting, counting steps and line wrapping against tables of inputs and expected
 * results; the tests share no state.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "src/uikit/TextFormat.h"

namespace {

TEST(Ui_CoinFormat, GroupsThousandsBehindTheCoinSign) {
    // A group of exactly three digits must not gain a comma after the minus sign, as in -999.
    // INT_MIN has no positive counterpart in an int, so its digits cannot come from plain
    // negation.
    struct Case {
        int value;
        const char* grouped;
    } cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {12345, "12,345"},
        {1234567, "1,234,567"},
        {-1, "-1"},
        {-999, "-999"},
        {-1234, "-1,234"},
        {-100000, "-100,000"},
        {INT_MAX, "2,147,483,647"},
        {INT_MIN, "-2,147,483,648"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextFormat::FormatThousands(c.value), c.grouped) << c.value;
        EXPECT_EQ(TextFormat::CoinText(c.value), std::string("^ ") + c.grouped) << c.value;
    }
}

// The ceiling rounds towards positive infinity: 51 / 50 gives 2, but -99 / 50 gives -1. Changes
// from -49 to -1 would round to 0 and yield 1 instead.
TEST(Ui_CoinFormat, StepIsTheCeilingOfAFiftiethAndNeverZero) {
    struct Case {
        int change, step;
    } cases[] = {
        {1, 1},   {50, 1},   {51, 2},   {75, 2},   {100, 2},   {101, 3},    {1000, 20},          {-1, 1},
        {-49, 1}, {-50, -1}, {-51, -1}, {-99, -1}, {-100, -2}, {-500, -10}, {INT_MAX, 42949673}, {INT_MIN, -42949672},
    };
    for (const auto& c : cases) EXPECT_EQ(TextFormat::CountStep(c.change), c.step) << c.change;
}

// The limit is inclusive, and 0 turns it off. Runs of spaces shrink to one, and an overlong word
// starts on a new line before it is cut.
TEST(Panels_WrapLines, BreaksAtSpacesCutsLongWordsAndKeepsLineBreaks) {
    struct Case {
        const char* text;
        size_t length;
        const char* lines;
    } cases[] = {
        {"", 10, ""},
        {"short", 10, "short"},
        {"exactly ten", 11, "exactly ten"},
        {"one two three", 7, "one two\nthree"},
        {"a  b   c", 3, "a b\nc"},
        {"abcdefghij", 4, "abcd\nefgh\nij"},
        {"ab abcdefgh", 4, "ab\nabcd\nefgh"},
        {"first\nsecond line", 6, "first\nsecond\nline"},
        {"no limit at all", 0, "no limit at all"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextFormat::WrapLines(c.text, c.length), c.lines);
    }
}

}  // namespace
