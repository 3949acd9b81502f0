#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

namespace eng {

// Reading a file that came from outside the program: the player's stored settings, a script, the
// game data. Opening never blocks (a FIFO is not waited on), only a regular file is read, and a
// read error is an answer, never an exception.
enum class ReadStatus { Read, Missing, Unreadable };

// Reads the whole of `file` into `out` (appended). Missing: there is no such file. Unreadable:
// `why` says what stood in the way (permission denied, a disk error, a link loop, not a regular
// file, larger than maxBytes).
ReadStatus readRegularFile(const std::filesystem::path& file, std::string& out, std::string& why,
                           std::size_t maxBytes = std::size_t(1) << 30);

// Opens `file` for reading as above; -1 with `why` (and `missing` set) when it cannot. The caller
// closes the descriptor.
int openRegularFile(const std::filesystem::path& file, std::string& why, bool& missing);

}  // namespace eng
