#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

// Writes `file` (in `dir`) so that a crash at any moment leaves the old file or the new one:
// a temporary file beside it (file + ".tmp"), synced, renamed over the old one, then the directory
// synced. False with `error` set on a fault; a half-written temporary file is removed.
bool writeFileAtomically(const std::filesystem::path& dir, const std::filesystem::path& file, std::string_view text,
                         std::string& error);
// Syncs a directory's entries to the disk.
bool syncDirectory(const std::filesystem::path& dir);

}  // namespace eng
