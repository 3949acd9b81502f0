#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backend/Replay.h"
#include "engine/backend/ReplayEventSource.h"

namespace eng {

// Reads a replay (see Replay) as a stream, from a file or from memory, so that what it costs does
// not grow with the file: a buffer for reading and one line at a time.
//
// check() reads the whole replay twice: first its checksum (so a cut or damaged file says so
// before anything it holds is read), then every line, handing each event to a check of the
// caller's. It returns the header and the end, never the events; afterwards the reader hands the
// events out again from the first, one at a time, to play them (peek/pop), reading the file as it
// goes. A read error is a refusal like any other, never an exception.
class ReplayReader final : public ReplayEventSource {
public:
    // Reads `text`, which must outlive the reader.
    explicit ReplayReader(std::string_view text);
    // Null, with `error`, when the file cannot be read: missing, unreadable, not a regular file
    // (a FIFO is never waited on) or larger than Replay::kMaxFileBytes.
    static std::unique_ptr<ReplayReader> open(const std::filesystem::path& file, std::string& error);
    ~ReplayReader() override;
    ReplayReader(const ReplayReader&) = delete;
    ReplayReader& operator=(const ReplayReader&) = delete;

    // Told each event in order; false (with `why`) refuses the replay at that line.
    using EventCheck = std::function<bool(const ReplayEvent& e, std::string& why)>;
    // The replay without its events, or nothing with `error` ("line N: ..." where a line is at
    // fault). A file of another version is refused when `version` is not empty and differs.
    std::optional<Replay> check(std::string_view version, std::string& error, const EventCheck& onEvent = {});

    // After a check that held: the events from the first. Null after the last, or when the file
    // no longer reads as it did (see playError).
    const ReplayEvent* peek() override;
    void pop() override;
    // Why the events stopped before their end while playing; empty when they did not.
    const std::string& playError() const { return playError_; }

private:
    ReplayReader() = default;

    bool rewind();
    // The next line into line_, without its line break; false at the end of the bytes or on a
    // read error (readError_). A line longer than Replay::kMaxLineBytes is read to its end but
    // keeps only its start (tooLong_).
    bool nextLine();
    bool fill();

    int fd_ = -1;
    std::string name_;  // the file, for messages
    std::string_view memory_;
    size_t memoryPos_ = 0;
    std::vector<char> buffer_;
    size_t bufferPos_ = 0, bufferEnd_ = 0;
    bool endOfBytes_ = false;
    std::string readError_;

    std::string line_;
    bool terminated_ = false;
    bool tooLong_ = false;
    uint64_t lineNo_ = 0;
    uint64_t hash_ = Replay::kChecksumStart;  // of every byte up to the end of line_

    // Where the events lie, as the check found them.
    bool checked_ = false;
    uint64_t firstEventLine_ = 0;
    uint64_t eventCount_ = 0;
    uint64_t played_ = 0;
    bool havePeeked_ = false;
    ReplayEvent event_;
    std::string playError_;
};

}  // namespace eng
