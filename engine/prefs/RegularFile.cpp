/*
 * Opens a path and reads it whole, turning each failure into a status and a reason.
 * readRegularFile gets its descriptor from openRegularFile, which checks the file type on the open
 * descriptor, so the file checked is the one read.
 */
#include "engine/prefs/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {

int openRegularFile(const std::filesystem::path& file, std::string& why, bool& missing) {
    missing = false;
    // O_NONBLOCK makes opening a FIFO with no writer return at once; O_NOCTTY keeps a terminal
    // from becoming the process's controlling one.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        missing = errno == ENOENT;
        why = std::strerror(errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = S_ISDIR(st.st_mode) ? "it is a directory" : "it is not a regular file";
        ::close(fd);
        return -1;
    }
    // Reads of a regular file never wait anyway; blocking again keeps the reads plain.
    int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

ReadStatus readRegularFile(const std::filesystem::path& file, std::string& out, std::string& why, std::size_t maxBytes) {
    bool missing = false;
    int fd = openRegularFile(file, why, missing);
    if (fd < 0) return missing ? ReadStatus::Missing : ReadStatus::Unreadable;
    char buf[8192];
    std::size_t total = 0;
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            why = std::strerror(errno);
            ::close(fd);
            return ReadStatus::Unreadable;
        }
        total += static_cast<std::size_t>(n);
        // Tested before appending, so a file of exactly maxBytes passes. With a limit of 10000, a
        // 12000-byte file fails on its second chunk, and out keeps the first 8192 bytes.
        if (total > maxBytes) {
            why = "it is larger than " + std::to_string(maxBytes) + " bytes";
            ::close(fd);
            return ReadStatus::Unreadable;
        }
        out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return ReadStatus::Read;
}

}  // namespace eng
