#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

// Bytes from a file, fit to stand in a one-line message: printable ASCII as it is, a backslash
// doubled, every other byte as \xNN (so no escape sequence reaches a terminal and no control
// character breaks the line), and at most `maxBytes` of the input, "..." marking a cut.
std::string printable(std::string_view bytes, std::size_t maxBytes = 80);

}  // namespace eng
