/*
 * Turns raw bytes into escaped, length-limited text for a log message, in one pass over the part
 * of the input that is shown.
 */
#include "engine/log/Printable.h"

namespace eng {

std::string printable(std::string_view bytes, std::size_t maxBytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    std::string_view shown = bytes.substr(0, maxBytes);
    out.reserve(shown.size() + 8);
    // Unsigned, so that a byte from 0x80 up stays positive and both halves index kHex within 0 to
    // 15; 0xe9 comes out as \xe9.
    for (unsigned char c : shown) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    if (bytes.size() > maxBytes) out += "...";
    return out;
}

}  // namespace eng
