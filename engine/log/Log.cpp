/*
 * Keeps the latest log lines in a ring of fixed size and copies each new line to stderr and to a
 * file while those echoes are on. One mutex guards the ring and the echo settings; write() holds
 * it through the echoes too, so one thread's line is finished before the next begins. Readers get
 * copies, so nothing they hold points into the ring.
 */
#include "engine/log/Log.h"

#include <algorithm>

namespace eng {

namespace {

std::string_view prefixOf(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
        case LogLevel::Info:
            break;
    }
    return {};
}

}  // namespace

// At least 1, since write() takes a remainder by the capacity once the ring is full.
Log::Log(std::size_t capacity) : capacity_(std::max<std::size_t>(capacity, 1)) { ring_.reserve(capacity_); }

Log::~Log() {
    if (file_) std::fclose(file_);
}

void Log::write(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    if (ring_.size() < capacity_) {
        ring_.push_back({level, std::string(text)});
    } else {
        // Reuse the oldest line's buffer.
        LogLine& slot = ring_[head_];
        slot.level = level;
        slot.text.assign(text);
        // The next slot now holds the oldest line: with a capacity of 3, head_ goes 0, 1, 2, 0.
        head_ = (head_ + 1) % capacity_;
    }
    if (echoStderr_) echo(stderr, level, text);
    if (file_) echo(file_, level, text);
}

void Log::echo(std::FILE* out, LogLevel level, std::string_view text) {
    std::string_view prefix = prefixOf(level);
    if (!prefix.empty()) std::fwrite(prefix.data(), 1, prefix.size(), out);
    if (!text.empty()) std::fwrite(text.data(), 1, text.size(), out);
    std::fputc('\n', out);
}

std::vector<LogLine> Log::lastEntries(std::size_t n) const {
    std::lock_guard lock(mutex_);
    std::size_t count = std::min(n, ring_.size());
    std::vector<LogLine> out;
    // An empty ring must leave here, as the remainder below would divide by zero. With 4 slots
    // full, head_ at 1 and n of 2, first is (1 + 4 - 2) % 4 = 3, so slots 3 and 0 come out.
    if (count == 0) return out;
    out.reserve(count);
    // Oldest kept line sits at head_ once the ring is full, at 0 before.
    std::size_t first = (head_ + ring_.size() - count) % ring_.size();
    for (std::size_t i = 0; i < count; ++i) out.push_back(ring_[(first + i) % ring_.size()]);
    return out;
}

// Takes no lock itself: lastEntries() does, and one thread may not lock a std::mutex twice.
std::vector<std::string> Log::lastLines(std::size_t n) const {
    std::vector<std::string> out;
    for (LogLine& line : lastEntries(n)) out.push_back(std::move(line.text));
    return out;
}

std::size_t Log::size() const {
    std::lock_guard lock(mutex_);
    return ring_.size();
}

void Log::clear() {
    std::lock_guard lock(mutex_);
    ring_.clear();
    // The refilled ring starts at slot 0, so the oldest line must be looked for there again.
    head_ = 0;
}

void Log::echoToStderr(bool on) {
    std::lock_guard lock(mutex_);
    echoStderr_ = on;
}

bool Log::echoToFile(const std::filesystem::path& path) {
    std::lock_guard lock(mutex_);
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (path.empty()) return true;
    file_ = std::fopen(path.c_str(), "ae");
    if (!file_) return false;
    // Line buffered: a crash loses at most the line being written; no sync, so no disk wait.
    std::setvbuf(file_, nullptr, _IOLBF, 4096);
    return true;
}

Log& log() {
    static Log* const instance = new Log();
    return *instance;
}

}  // namespace eng
