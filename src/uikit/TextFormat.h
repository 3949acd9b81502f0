#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// The interface's pure text helpers: numbers as the counters show them and messages cut into lines.
class TextFormat {
public:
    // "{0:n0}": the number with its thousands grouped by ",", a minus sign before negatives.
    static std::string FormatThousands(int value);
    // The coin counter's text: "^ " and the grouped number.
    static std::string CoinText(int value);
    // Coins per tick of the count-up for a change of `difference`: the ceiling of a fiftieth,
    // 1 where that is 0.
    static int CountStep(int difference);
    // Breaks a text at spaces into lines of at most `length` characters; a longer word is cut.
    // Line breaks already in the text stay.
    static std::string WrapLines(std::string_view text, size_t length);

    // A change of the coins is counted in about this many ticks.
    static constexpr int kCoinTicks = 50;
};
