/*
 * Puts new bytes on disk through POSIX calls in a fixed order: write the temporary file, fsync it,
 * close it, rename it, fsync the directory. A failure up to the rename leaves the old file
 * untouched, while a failure of the last step comes when the new text is already in place. The
 * temporary name is fixed per target, so callers must not write the same path from two threads at
 * once.
 */
#include "engine/prefs/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {

namespace fs = std::filesystem;

namespace {
std::string errnoText() { return std::strerror(errno); }
}  // namespace

bool syncDirectory(const fs::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool writeFileAtomically(const fs::path& dir, const fs::path& file, std::string_view text, std::string& error) {
    fs::path temp = file;
    temp += ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create " + temp.string() + ": " + errnoText();
        return false;
    }
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = "cannot write " + temp.string() + ": " + errnoText();
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        // A write may take fewer bytes than asked: 3000 taken of 8000 leaves 5000 for the next
        // round.
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    // Synced before the rename, or a power cut could leave the new name on incomplete data.
    if (::fsync(fd) != 0) {
        error = "cannot sync " + temp.string() + ": " + errnoText();
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    if (::close(fd) != 0) {
        error = "cannot close " + temp.string() + ": " + errnoText();
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        error = "cannot replace " + file.string() + ": " + errnoText();
        ::unlink(temp.c_str());
        return false;
    }
    if (!syncDirectory(dir)) {
        // The new file is in place; only its durability across a power cut is in doubt.
        error = "cannot sync the directory " + dir.string() + ": " + errnoText();
        return false;
    }
    return true;
}

}  // namespace eng
