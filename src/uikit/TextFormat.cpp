#include "src/uikit/TextFormat.h"

#include <cmath>

std::string TextFormat::FormatThousands(int value) {
    std::string digits = std::to_string(value);
    size_t start = (value < 0) ? 1 : 0;
    std::string out = digits.substr(0, start);
    size_t n = digits.size() - start;
    for (size_t i = 0; i < n; ++i) {
        out += digits[start + i];
        size_t left = n - i - 1;
        if (left > 0 && left % 3 == 0) out += ',';
    }
    return out;
}

std::string TextFormat::CoinText(int value) { return "^ " + FormatThousands(value); }

int TextFormat::CountStep(int change) {
    int s = int(std::ceil(double(change) / kCoinTicks));
    return s == 0 ? 1 : s;
}

std::string TextFormat::WrapLines(std::string_view text, size_t length) {
    if (length == 0) return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    size_t col = 0;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '\n') {
            out += c;
            col = 0;
            ++i;
            continue;
        }
        if (c == ' ') {
            ++i;
            continue;
        }
        size_t end = text.find_first_of(" \n", i);
        if (end == std::string_view::npos) end = text.size();
        std::string_view word = text.substr(i, end - i);
        i = end;
        while (!word.empty()) {
            if (col == 0) {
                if (word.size() <= length) {
                    out += word;
                    col = word.size();
                    break;
                }
                // A word longer than a line is cut.
                out += word.substr(0, length);
                out += '\n';
                word.remove_prefix(length);
            } else if (col + 1 + word.size() <= length) {
                out += ' ';
                out += word;
                col += 1 + word.size();
                break;
            } else {
                out += '\n';
                col = 0;
            }
        }
    }
    return out;
}
