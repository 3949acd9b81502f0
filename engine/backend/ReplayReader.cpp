/*
 * Reads a line-based replay from a file descriptor or a memory view and refuses it unless its
 * header, version, checksum and line order all hold. Bytes go from fill() into the buffer and
 * through nextLine() into line_, where check() and peek() parse them; nextLine() also carries the
 * running hash and line number that rewind() resets. A check() must succeed before peek() gives
 * anything, because it records the first event's line and the event count and leaves the position
 * just before that line. Both phases parse into event_, so what peek() points to changes once a
 * later event is read.
 */
#include "engine/backend/ReplayReader.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "engine/log/Printable.h"
#include "engine/prefs/RegularFile.h"

namespace eng {

using nlohmann::json;

namespace {

constexpr const char* kCutShort = "the replay is cut short: its end is missing";
constexpr size_t kBufferBytes = 64u << 10;
// Settings a recording writes: a few. Many more is not a recording.
constexpr size_t kMaxSettings = 64;

// Takes the whole of s or fails: "12x", " 12" and "+12" are refused, as is a value that does not
// fit T. On "12x" out already holds 12 when false comes back, so a caller must not use it after a
// failure.
template <class T>
bool readNumber(std::string_view s, T& out) {
    if (s.empty()) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Cuts at the first space only: "start 5 1.0" gives "start" and "5 1.0". Both parts are views into
// s and last no longer than its bytes; without a space the second part is empty.
std::pair<std::string_view, std::string_view> splitFirst(std::string_view s) {
    size_t sp = s.find(' ');
    if (sp == std::string_view::npos) return {s, {}};
    return {s.substr(0, sp), s.substr(sp + 1)};
}

// strtod needs a terminating zero, hence the copy: 39 characters and the zero fill buf. The
// character filter keeps out what strtod would otherwise accept, such as leading blanks, "inf",
// "nan" and hexadecimal, and "1e999" falls to the isfinite test.
bool readDouble(std::string_view s, double& out) {
    if (s.empty() || s.size() > 39 || s.find_first_not_of("0123456789+-.eE") != std::string_view::npos) return false;
    char buf[40];
    s.copy(buf, s.size());
    buf[s.size()] = 0;
    char* end = nullptr;
    out = std::strtod(buf, &end);
    return end == buf + s.size() && std::isfinite(out) && out >= 0;
}

// A word of letters, digits, '-' and '_' (a mode, a speed, a date).
bool plainWord(std::string_view s) {
    // Refusing the empty word matters to check(), where an empty daily means that no daily line
    // has been seen yet.
    if (s.empty() || s.size() > 32) return false;
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_')) return false;
    return true;
}

// Padded to 16 lower-case digits, so 255 gives "00000000000000ff". check() compares the sum as
// text, so capitals or dropped zeros would not match.
std::string hex64(uint64_t v) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

}  // namespace

// fd_ stays -1, which is what makes nextLine() take its bytes from memory_.
ReplayReader::ReplayReader(std::string_view text) : memory_(text) {}

std::unique_ptr<ReplayReader> ReplayReader::open(const std::filesystem::path& file, std::string& error) {
    std::string why;
    bool missing = false;
    int fd = openRegularFile(file, why, missing);
    if (fd < 0) {
        error = "cannot read " + printable(file.string(), 200) + ": " + why;
        return nullptr;
    }
    struct stat st {};
    // No reader owns the descriptor yet, so this path has to close it itself.
    if (::fstat(fd, &st) == 0 && static_cast<std::uintmax_t>(st.st_size) > Replay::kMaxFileBytes) {
        ::close(fd);
        error = printable(file.string(), 200) + " is too large to be a replay";
        return nullptr;
    }
    std::unique_ptr<ReplayReader> r(new ReplayReader());
    // From here the reader owns the descriptor and its destructor closes it.
    r->fd_ = fd;
    r->name_ = printable(file.string(), 200);
    r->buffer_.resize(kBufferBytes);
    return r;
}

ReplayReader::~ReplayReader() {
    if (fd_ >= 0) ::close(fd_);
}

bool ReplayReader::rewind() {
    memoryPos_ = 0;
    // Equal positions mean an empty buffer, so the next line is read from the descriptor's new
    // position and not from leftover bytes.
    bufferPos_ = bufferEnd_ = 0;
    endOfBytes_ = false;
    readError_.clear();
    lineNo_ = 0;
    hash_ = Replay::kChecksumStart;
    havePeeked_ = false;
    played_ = 0;
    if (fd_ >= 0 && ::lseek(fd_, 0, SEEK_SET) != 0) {
        readError_ = "cannot read " + name_ + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

// Replaces the whole buffer, so it may be called only once every buffered byte is used. End and
// error both give false, told apart by readError_, and both last until rewind().
bool ReplayReader::fill() {
    if (fd_ < 0 || endOfBytes_ || !readError_.empty()) return false;
    for (;;) {
        ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
        // A signal can interrupt read() before any byte arrives; that is no failure, so the call
        // is repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            readError_ = "cannot read " + name_ + ": " + std::strerror(errno);
            return false;
        }
        if (n == 0) {
            endOfBytes_ = true;
            return false;
        }
        bufferPos_ = 0;
        bufferEnd_ = static_cast<size_t>(n);
        return true;
    }
}

// Joins pieces until a line break or the end of the bytes, since a line can straddle two reads. A
// last line without a break still counts, with terminated_ false, and an empty line returns true
// with line_ empty.
bool ReplayReader::nextLine() {
    line_.clear();
    terminated_ = tooLong_ = false;
    bool any = false;
    for (;;) {
        const char* start = nullptr;
        size_t avail = 0;
        if (fd_ < 0) {
            start = memory_.data() + memoryPos_;
            avail = memory_.size() - memoryPos_;
            if (avail == 0) break;
        } else {
            if (bufferPos_ == bufferEnd_ && !fill()) break;
            start = buffer_.data() + bufferPos_;
            avail = bufferEnd_ - bufferPos_;
        }
        const char* nl = static_cast<const char*>(std::memchr(start, '\n', avail));
        // take includes the line break and keep does not: for "ab\n" they are 3 and 2. The hash
        // runs over take, so it covers line breaks and also the bytes that an overlong line loses.
        size_t take = nl ? size_t(nl - start) + 1 : avail;
        hash_ = Replay::checksum(std::string_view(start, take), hash_);
        size_t keep = nl ? take - 1 : take;
        // Cannot wrap below zero, because line_ never grows past the limit. Once it is full, room
        // is 0 and the rest of the line is hashed and passed over.
        size_t room = Replay::kMaxLineBytes - line_.size();
        if (keep > room) {
            tooLong_ = true;
            keep = room;
        }
        line_.append(start, keep);
        if (fd_ < 0) memoryPos_ += take;
        else bufferPos_ += take;
        any = true;
        if (nl) {
            terminated_ = true;
            break;
        }
    }
    // A read error in mid-line drops the part already gathered, so a caller never parses half a
    // line.
    if (!readError_.empty()) return false;
    if (any) ++lineNo_;
    return any;
}

// checked_ is cleared first, so after a refusal peek() gives nothing. onEvent runs while lines are
// still being parsed, so a refusal can follow events it has already accepted.
std::optional<Replay> ReplayReader::check(std::string_view wantVersion, std::string& error, const EventCheck& onEvent) {
    checked_ = false;
    // nextLine() returns false both at the end and on a read error. Putting readError_ first keeps
    // a failed read from being reported as a short file, and lets refuse("") serve where a read
    // error is already set.
    auto refuse = [&](std::string what) {
        error = readError_.empty() ? std::move(what) : readError_;
        return std::nullopt;
    };
    if (!rewind()) return refuse("");

    // What the file is, and who made it, before anything else.
    if (!nextLine()) return refuse("the replay file is empty");
    {
        auto [magic, format] = splitFirst(line_);
        if (magic != Replay::kMagic) {
            // A file that stops inside the magic word is a beginning of a replay, so it counts as
            // cut short and not as something foreign.
            bool cut = !terminated_ && Replay::kMagic.substr(0, line_.size()) == line_;
            return refuse(cut ? kCutShort : "this is not a twirqs replay");
        }
        int formatNumber = 0;
        // Without its line break the format number may lack digits, so it is not judged.
        if (!terminated_ || !readNumber(format, formatNumber))
            return refuse(terminated_ ? "this is not a twirqs replay" : kCutShort);
        if (formatNumber != Replay::kFormat)
            return refuse("the replay is of format " + printable(format) + "; this twirqs reads format " +
                          std::to_string(Replay::kFormat) + " only");
    }
    if (!nextLine() || !terminated_) return refuse(kCutShort);
    std::string recordedVersion;
    {
        auto [versionWord, v] = splitFirst(line_);
        if (versionWord != "version" || v.empty() || tooLong_) return refuse("line 2: the version is missing");
        // v points into line_, which the next nextLine() overwrites, so the version is copied.
        recordedVersion.assign(v);
    }
    // Compared before the checksum pass, so a file of another version is named as such even when
    // it is damaged too.
    if (!wantVersion.empty() && recordedVersion != wantVersion)
        return refuse("the replay was recorded by twirqs " + printable(recordedVersion) + " and this is twirqs " +
                      std::string(wantVersion) + ": a replay plays only in the version that recorded it");

    // Whole and unchanged: the last line is the checksum of everything before it.
    uint64_t lines = 2, before = 0;
    std::string last;
    for (;;) {
        // The sum does not cover its own line, so the hash is taken before each line is read. When
        // the loop ends, before holds the hash up to the start of the last line.
        uint64_t h = hash_;
        if (!nextLine()) break;
        ++lines;
        before = h;
        // A sum line is 20 characters long. A line over 32 cannot be one and is replaced by an
        // empty text, which the test below refuses.
        last = line_.size() <= 32 ? line_ : std::string();
    }
    if (!readError_.empty()) return refuse("");
    {
        auto [sumWord, sumHex] = splitFirst(last);
        if (sumWord != "sum" || sumHex.size() != 16 || lines < 3) return refuse(kCutShort);
        if (sumHex != hex64(before)) return refuse("the replay is damaged: its checksum does not match what it holds");
    }

    // Every line, read again.
    if (!rewind() || !nextLine() || !nextLine()) return refuse(kCutShort);
    Replay r;
    r.version = recordedVersion;
    bool haveSeed = false, havePrefs = false, haveEnd = false;
    uint64_t lastFrame = 0;
    bool lastFrameOnlyCommands = true;
    firstEventLine_ = 0;
    eventCount_ = 0;
    while (lineNo_ + 1 < lines) {
        if (!nextLine()) return refuse(kCutShort);  // the file changed since the first reading
        const std::string_view line = line_;
        auto fault = [&](const std::string& what) {
            error = "line " + std::to_string(lineNo_) + ": " + what;
            return std::nullopt;
        };
        if (tooLong_) return fault("longer than " + std::to_string(Replay::kMaxLineBytes) + " bytes");
        if (haveEnd) return fault("nothing may follow the end line but the checksum");
        auto [head, rest] = splitFirst(line);
        if (head == "rules") {
            int n = 0;
            // eventCount_ needs no test here: events are refused before the seed, and rules are
            // refused after it.
            if (r.rules || haveSeed || !readNumber(rest, n) || n < 0) return fault("rules N belongs once, before the seed");
            r.rules = n;
        } else if (head == "run") {
            auto [mode, speed] = splitFirst(rest);
            if (r.isRun() || eventCount_ || !plainWord(mode) || !plainWord(speed))
                return fault("run MODE SPEED belongs once at the top");
            r.runMode = std::string(mode);
            r.runSpeed = std::string(speed);
        } else if (head == "daily") {
            if (!r.daily.empty() || eventCount_ || !plainWord(rest)) return fault("daily DATE belongs once at the top");
            r.daily = std::string(rest);
        } else if (head == "autoplay") {
            if (r.autoplay || eventCount_ || !rest.empty()) return fault("autoplay belongs once at the top");
            r.autoplay = true;
        } else if (head == "start") {
            std::string_view w[4];
            std::string_view left = rest;
            size_t n = 0;
            // Counts up to five words but stores four, so a fifth word shows as n == 5 and is
            // refused. A doubled space yields an empty word, which the number readers refuse.
            while (!left.empty() && n < 5) {
                auto [word, more] = splitFirst(left);
                if (n < 4) w[n] = word;
                ++n;
                left = more;
            }
            ReplayStart st;
            if (r.start || eventCount_ || n != 4 || !readNumber(w[0], st.frame) || !readDouble(w[1], st.time) ||
                !readDouble(w[2], st.unscaledTime) || !readDouble(w[3], st.fixedPhase) || st.frame > (uint64_t(1) << 40) ||
                st.time > 1e10 || st.unscaledTime > 1e10 || st.fixedPhase > 1)
                return fault("start FRAME TIME UNSCALED PHASE belongs once at the top, with clocks in range");
            r.start = st;
        } else if (head == "seed") {
            if (haveSeed || eventCount_) return fault("the seed belongs once at the top");
            if (!readNumber(rest, r.seed)) return fault("the seed is not a whole number");
            haveSeed = true;
        } else if (head == "set") {
            auto [key, value] = splitFirst(rest);
            if (key.empty() || eventCount_) return fault("a setting belongs at the top: set KEY VALUE");
            if (r.settings.size() >= kMaxSettings) return fault("more settings than a recording holds");
            // The value is all that follows the key, so it may hold spaces or be empty. A repeated
            // key is added again, in file order.
            r.settings.emplace_back(std::string(key), std::string(value));
        } else if (head == "prefs") {
            if (havePrefs || eventCount_) return fault("the stored settings belong once at the top");
            auto p = Replay::parseFlatObject(rest);
            if (!p) return fault("the stored settings are not a JSON object of whole numbers and texts");
            for (auto it = p->begin(); it != p->end(); ++it) {
                const json& v = it.value();
                // The unsigned test catches numbers beyond int64_t: 18446744073709551615 would
                // convert to -1 and pass the range test alone.
                if (v.is_number_integer() && v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX &&
                    !(v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(INT32_MAX)))
                    r.prefs.emplace_back(it.key(), PrefValue(int(v.get<int64_t>())));
                else if (v.is_string()) r.prefs.emplace_back(it.key(), PrefValue(v.get<std::string>()));
                else return fault("the stored setting " + printable(it.key()) + " is neither a whole number nor a text");
            }
            havePrefs = true;
        } else if (head == "watch") {
            if (r.watchFrom) return fault("watch is given twice");
            uint64_t w = 0;
            if (!readNumber(rest, w)) return fault("watch needs a frame number");
            r.watchFrom = w;
        } else if (head == "end") {
            auto [framesText, checkText] = splitFirst(rest);
            if (!readNumber(framesText, r.frames)) return fault("the end needs the number of frames");
            if (r.frames > Replay::kMaxFrames) return fault("the end claims more than a day of play");
            auto c = Replay::parseFlatObject(checkText);
            if (!c) return fault("the end's check is not a JSON object of plain values");
            r.check = std::move(*c);
            haveEnd = true;
        } else {
            std::string what;
            // A line whose first word is none of the above has to parse as an event.
            if (!Replay::parseEvent(line, event_, what)) return fault(what);
            if (!haveSeed || !havePrefs) return fault("events before the seed and the stored settings");
            if (r.watchFrom) return fault("events after watch");
            if (event_.frame < lastFrame)
                return fault("frame " + std::to_string(event_.frame) + " comes after frame " + std::to_string(lastFrame));
            // The flag describes the newest frame only. With 900 frames, a lone command at frame
            // 900 passes the test after the loop, but a command and an input there do not.
            if (eventCount_ == 0 || event_.frame != lastFrame) lastFrameOnlyCommands = true;
            lastFrameOnlyCommands = lastFrameOnlyCommands && event_.kind == ReplayEvent::Kind::Command;
            lastFrame = event_.frame;
            // The lines above keep to the top and the ones below to the end: the events are
            // one run of lines, which playing reads again.
            if (eventCount_ == 0) firstEventLine_ = lineNo_;
            ++eventCount_;
            std::string why;
            // onEvent gets event_ itself, which the next event line overwrites, so a callback that
            // keeps an event must copy it.
            if (onEvent && !onEvent(event_, why)) return fault(why);
        }
    }
    if (!haveSeed) return refuse("the seed is missing");
    if (!havePrefs) return refuse("the stored settings are missing");
    if (!haveEnd) return refuse(kCutShort);
    if (r.isRun() != r.start.has_value()) return refuse("a run replay needs both its run line and its start");
    // Commands may follow the last frame; nothing else does.
    if (eventCount_ && (lastFrame > r.frames || (lastFrame == r.frames && !lastFrameOnlyCommands)))
        return refuse("an event at frame " + std::to_string(lastFrame) + " lies past the end (" + std::to_string(r.frames) +
                      " frames)");
    if (r.watchFrom && *r.watchFrom > r.frames) return refuse("watch lies past the end");

    // Ready to hand the events out from the first.
    if (!rewind()) return refuse("");
    while (eventCount_ && lineNo_ + 1 < firstEventLine_)
        if (!nextLine()) return refuse(kCutShort);
    checked_ = true;
    return r;
}

// Parses an event once and keeps it in event_ until pop(), so repeated calls do not read on.
const ReplayEvent* ReplayReader::peek() {
    if (!checked_ || played_ >= eventCount_) return nullptr;
    if (havePeeked_) return &event_;
    std::string what;
    if (!nextLine() || tooLong_ || !Replay::parseEvent(line_, event_, what)) {
        playError_ = readError_.empty() ? "the replay no longer reads as it did at line " + std::to_string(lineNo_) : readError_;
        // Makes the stop final: later calls see no events left and return null without reading.
        played_ = eventCount_;
        return nullptr;
    }
    havePeeked_ = true;
    return &event_;
}

void ReplayReader::pop() {
    // Without a peek() before it, the event's line must still be read, or the position would fall
    // behind played_.
    if (!havePeeked_ && !peek()) return;
    havePeeked_ = false;
    ++played_;
}

}  // namespace eng
