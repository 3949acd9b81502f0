#pragma once
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
};

// The engine's log. Any thread may write. The last lines are kept in a bounded ring, exactly as
// written: the level only adds a prefix on the echo to stderr or to a file, never to the text.
class Log {
public:
    static constexpr std::size_t kDefaultCapacity = 1000;

    explicit Log(std::size_t capacity = kDefaultCapacity);
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void write(LogLevel level, std::string_view text);
    void info(std::string_view text) { write(LogLevel::Info, text); }
    void warning(std::string_view text) { write(LogLevel::Warning, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }

    // The last n lines (fewer if the log holds fewer), oldest first.
    std::vector<std::string> lastLines(std::size_t n) const;
    std::vector<LogLine> lastEntries(std::size_t n) const;
    std::size_t size() const;
    std::size_t capacity() const { return capacity_; }

    // Forgets every kept line (tests start from an empty log).
    void clear();

    void echoToStderr(bool on);
    // Appends every later line to the file; an empty path stops the file echo. False when the
    // file cannot be opened (the log goes on without it).
    bool echoToFile(const std::filesystem::path& path);

private:
    void echo(std::FILE* out, LogLevel level, std::string_view text);

    mutable std::mutex mutex_;
    std::size_t capacity_;
    std::vector<LogLine> ring_;  // grows to capacity_, then overwritten at head_
    std::size_t head_ = 0;       // index of the oldest line once the ring is full
    bool echoStderr_ = false;
    std::FILE* file_ = nullptr;
};

// The process-wide log. It is never destroyed, so late writers at exit stay safe.
Log& log();

}  // namespace eng
