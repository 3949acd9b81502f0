/*
 * Turns a recorded run into text and back, and answers what its score was at a given frame. toText
 * writes the header, scores and positions and closes with a checksum over them; parse checks that
 * sum first, then walks the same lines in the same order, filling a local track that is returned
 * only if everything fits. load adds the file handling and a size limit before it hands the text
 * to parse. The format lives in both toText and parse, so a change to one needs the same change in
 * the other.
 */
#include "src/track/RunTrack.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/backend/Replay.h"

namespace twq {

namespace {

// The next line of `text` from `at`, without its newline; false at the end.
bool nextLine(std::string_view text, size_t& at, std::string_view& line) {
    if (at >= text.size()) return false;
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) return false;  // every line ends in a newline
    line = text.substr(at, end - at);
    at = end + 1;
    return true;
}

// Splits off the first word (up to a space) of `s`.
std::string_view word(std::string_view& s) {
    // Without a space the whole rest is the word and s becomes empty. Two spaces in a row give an
    // empty word, which readInt and readFloat refuse.
    size_t sp = s.find(' ');
    std::string_view w = s.substr(0, sp);
    s = sp == std::string_view::npos ? std::string_view() : s.substr(sp + 1);
    return w;
}

template <class Int>
bool readInt(std::string_view w, Int& out) {
    if (w.empty()) return false;
    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
    // from_chars stops at the first character it cannot use, so the end is compared too: "12x" is
    // refused and not read as 12.
    return ec == std::errc() && end == w.data() + w.size();
}

// A finite float written by toText (%.9g reads back as the same float).
bool readFloat(std::string_view w, float& out) {
    if (w.empty() || w.size() > 31) return false;
    // strtof needs a terminated string, which a view does not promise, hence the copy; 31
    // characters and the terminator fill the buffer.
    char buf[32];
    w.copy(buf, w.size());
    buf[w.size()] = '\0';
    char* end = nullptr;
    errno = 0;
    out = std::strtof(buf, &end);
    return end == buf + w.size() && errno == 0 && std::isfinite(out);
}

void appendFloat(std::string& out, float v) {
    char buf[32];
    int n = std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    out.append(buf, size_t(n));
}

}  // namespace

int RunTrack::scoreAt(uint64_t frame) const {
    const uint64_t second = frame / kFramesPerSecond;
    // Returned before the subtraction below, which would wrap round for an unsigned 0. Frames 0 to
    // 59 give 0, 60 to 119 give scores[0], and in a run with two stored scores frame 180 gives
    // index 2 and so the final score.
    if (second == 0) return 0;
    if (second - 1 < scores.size()) return scores[second - 1];
    return finalScore;
}

std::string RunTrack::toText() const {
    std::string out;
    out.reserve(64 + scores.size() * 6 + ball.size() * 22);
    out += std::string(kMagic) + " " + std::to_string(kFormat) + "\n";
    out += "run " + std::to_string(mode) + (fast ? " fast " : " normal ") + std::to_string(finalScore) + " " +
           std::to_string(ball.size()) + "\n";
    out += "scores";
    for (int s : scores) out += " " + std::to_string(s);
    out += "\n";
    for (const eng::Vec2& p : ball) {
        appendFloat(out, p.x);
        out += ' ';
        appendFloat(out, p.y);
        out += '\n';
    }
    char sum[32];
    std::snprintf(sum, sizeof sum, "sum %016llx\n", static_cast<unsigned long long>(eng::Replay::checksum(out)));
    return out + sum;
}

std::optional<RunTrack> RunTrack::parse(std::string_view text, std::string& error) {
    // The checksum first: a damaged file says so instead of showing a wrong run.
    size_t sumAt = text.rfind("sum ");
    if (sumAt == std::string_view::npos || (sumAt > 0 && text[sumAt - 1] != '\n')) {
        error = "the file is cut short (no checksum)";
        return std::nullopt;
    }
    std::string_view sumLine = text.substr(sumAt + 4);
    if (!sumLine.empty() && sumLine.back() == '\n') sumLine.remove_suffix(1);
    uint64_t sum = 0;
    auto [sumEnd, sumEc] = std::from_chars(sumLine.data(), sumLine.data() + sumLine.size(), sum, 16);
    // All 16 digits are required, so a sum cut short is refused even if the digits left are valid
    // hex.
    if (sumEc != std::errc() || sumEnd != sumLine.data() + sumLine.size() || sumLine.size() != 16 ||
        sum != eng::Replay::checksum(text.substr(0, sumAt))) {
        error = "the file is damaged (its checksum does not match)";
        return std::nullopt;
    }
    const std::string_view body = text.substr(0, sumAt);
    size_t at = 0;
    std::string_view line;
    RunTrack t;
    if (!nextLine(body, at, line) || line != std::string(kMagic) + " " + std::to_string(kFormat)) {
        error = "line 1: not a track of this version";
        return std::nullopt;
    }
    uint64_t frames = 0;
    // The tests run left to right and each word() call takes the next word off the line, so their
    // order is the order of the fields.
    if (!nextLine(body, at, line) || word(line) != "run" || !readInt(word(line), t.mode) || t.mode < 0 || t.mode > 99) {
        error = "line 2: the run's mode is missing";
        return std::nullopt;
    }
    std::string_view speed = word(line);
    if ((speed != "normal" && speed != "fast") || !readInt(word(line), t.finalScore) || t.finalScore < 0 ||
        !readInt(word(line), frames) || frames > kMaxFrames || !line.empty()) {
        error = "line 2: the run's speed, score or length is not readable";
        return std::nullopt;
    }
    t.fast = speed == "fast";
    if (!nextLine(body, at, line) || word(line) != "scores") {
        error = "line 3: the scores are missing";
        return std::nullopt;
    }
    // frames is at most kMaxFrames here, so room for no more than 86400 scores is reserved.
    const uint64_t seconds = frames / kFramesPerSecond;
    t.scores.reserve(size_t(seconds));
    while (!line.empty()) {
        int s = 0;
        if (!readInt(word(line), s) || s < 0 || t.scores.size() >= seconds) {
            error = "line 3: a score is not readable, or there are more than the run has seconds";
            return std::nullopt;
        }
        t.scores.push_back(s);
    }
    // Room for what the file can hold (a line is 4 bytes at least), not for what it claims.
    t.ball.reserve(size_t(std::min<uint64_t>(frames, (body.size() - at) / 4)));
    for (uint64_t i = 0; i < frames; ++i) {
        eng::Vec2 p;
        if (!nextLine(body, at, line) || !readFloat(word(line), p.x) || !readFloat(word(line), p.y) || !line.empty()) {
            error = "line " + std::to_string(i + 4) + ": not a ball position";
            return std::nullopt;
        }
        t.ball.push_back(p);
    }
    if (at != body.size()) {
        error = "more positions than the run has frames";
        return std::nullopt;
    }
    return t;
}

std::optional<RunTrack> RunTrack::load(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    if (size > kMaxFileBytes) {
        error = file.filename().string() + " is too large to be a track";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that fails to open leaves the stream failed but not at its end, and is caught here.
    if (!in && !in.eof()) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    auto t = parse(text, error);
    if (!t) error = file.filename().string() + ": " + error;
    return t;
}

std::filesystem::path RunTrack::besideReplay(const std::filesystem::path& replay) {
    std::filesystem::path p = replay;
    return p.replace_extension(".track");
}

}  // namespace twq
