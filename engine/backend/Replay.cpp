/*
 * Turns a Replay into its text and back. toText writes the header lines, the events and the end in
 * a fixed order, then closes with a checksum over all of it. appendEvent and parseEvent are the
 * two directions of one event line, so a change to one needs its counterpart in the other. parse
 * and load differ only in where ReplayReader gets its bytes: both gather the events in a local
 * vector and attach them once check has returned a replay.
 */
#include "engine/backend/Replay.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "engine/backend/ReplayReader.h"
#include "engine/log/Printable.h"

namespace eng {

using nlohmann::json;

namespace {

// The input flags in the order they are written.
struct Flag {
    char letter;
    bool FrameInput::*field;
};
// flagsText and parseFlags both walk this table, so a flag added here is written and read alike.
// ReplayLink.cpp keeps its own lists in the same order.
constexpr Flag kFlags[] = {
    {'d', &FrameInput::pointerDown}, {'u', &FrameInput::pointerUp}, {'h', &FrameInput::pointerHeld}, {'k', &FrameInput::pressKey},
    {'b', &FrameInput::backKey},     {'l', &FrameInput::focusLost}, {'f', &FrameInput::focusGained}, {'p', &FrameInput::paused},
    {'r', &FrameInput::resumed},     {'q', &FrameInput::quit},
};

// Letters come out in table order: pointerDown with pointerHeld gives "dh". The "-" keeps the word
// from being empty, so an input line still splits into three words.
std::string flagsText(const FrameInput& in) {
    std::string s;
    for (const Flag& f : kFlags)
        if (in.*f.field) s += f.letter;
    return s.empty() ? "-" : s;
}

// Expects the flags of `in` to be false on entry, since one already set counts as a repeated
// letter. Letters may come in any order; after false, `in` may be partly filled.
bool parseFlags(std::string_view s, FrameInput& in) {
    if (s == "-") return true;
    if (s.empty()) return false;
    for (char c : s) {
        bool known = false;
        for (const Flag& f : kFlags) {
            if (f.letter != c) continue;
            if (in.*f.field) return false;  // a letter twice
            in.*f.field = true;
            known = true;
        }
        if (!known) return false;
    }
    return true;
}

// Nine significant digits read back as the same float. (Not to_chars: the browser build's
// library has no floating-point form of it.)
std::string floatText(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

// Seventeen significant digits read back as the same double.
std::string doubleText(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

// The whole word must be the number: from_chars stops at the x of "12x", short of the end, and a
// value too large for T sets r.ec.
template <class T>
bool readNumber(std::string_view s, T& out) {
    if (s.empty()) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// "nan" fails the character test, "1-2" passes it but strtof stops early, and "1e99" overflows to
// infinity, which isfinite catches. The limit of 31 characters leaves room in buf for the
// terminator.
bool readFloat(std::string_view s, float& out) {
    // strtof wants its end: the word is copied out. Plain decimals only, as floatText writes them.
    if (s.empty() || s.size() > 31 || s.find_first_not_of("0123456789+-.eE") != std::string_view::npos) return false;
    char buf[32];
    s.copy(buf, s.size());
    buf[s.size()] = 0;
    char* end = nullptr;
    out = std::strtof(buf, &end);
    return end == buf + s.size() && std::isfinite(out) && std::fabs(out) <= Replay::kMaxCoordinate;
}

// The first word and the rest after one space.
std::pair<std::string_view, std::string_view> splitFirst(std::string_view s) {
    size_t sp = s.find(' ');
    if (sp == std::string_view::npos) return {s, {}};
    return {s.substr(0, sp), s.substr(sp + 1)};
}

std::string hex64(uint64_t v) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

}  // namespace

// When a key occurs more than once, the first one wins.
std::string Replay::setting(std::string_view key, std::string_view def) const {
    for (const auto& [k, v] : settings)
        if (k == key) return v;
    return std::string(def);
}

uint64_t Replay::checksum(std::string_view bytes, uint64_t h) {
    // unsigned char keeps a byte above 127 from being sign-extended into the upper bits of h. The
    // multiplication wraps modulo 2^64, as FNV-1a wants.
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string Replay::toText() const {
    std::string out;
    out.reserve(256 + events.size() * 24);
    out += std::string(kMagic) + " " + std::to_string(kFormat) + "\n";
    out += "version " + version + "\n";
    if (rules) out += "rules " + std::to_string(*rules) + "\n";
    out += "seed " + std::to_string(seed) + "\n";
    if (isRun()) out += "run " + runMode + " " + runSpeed + "\n";
    if (!daily.empty()) out += "daily " + daily + "\n";
    if (autoplay) out += "autoplay\n";
    if (start)
        out += "start " + std::to_string(start->frame) + " " + doubleText(start->time) + " " + doubleText(start->unscaledTime) +
               " " + doubleText(start->fixedPhase) + "\n";
    for (const auto& [k, v] : settings) out += "set " + k + " " + v + "\n";
    // A json object has one value per key and sorts its keys, so a repeated key keeps its last
    // value and the order of `prefs` is not kept.
    json p = json::object();
    for (const auto& [k, v] : prefs) {
        if (auto* i = std::get_if<int>(&v)) p[k] = *i;
        else p[k] = std::get<std::string>(v);
    }
    // Indent -1 keeps the object on one line, which the format needs. The replace handler writes
    // U+FFFD for invalid UTF-8, where dump would otherwise throw.
    out += "prefs " + p.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
    for (const ReplayEvent& e : events) {
        appendEvent(out, e);
        out += "\n";
    }
    if (watchFrom) out += "watch " + std::to_string(*watchFrom) + "\n";
    out += "end " + std::to_string(frames) + " " +
           (check.is_object() ? check : json::object()).dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
    // checksum(out) runs before the append, so the sum does not cover its own line.
    out += "sum " + hex64(checksum(out)) + "\n";
    return out;
}

// Frame 12 with pointerDown and pointerHeld at (100, 200.5) becomes "12 in dh 100 200.5".
void Replay::appendEvent(std::string& out, const ReplayEvent& e) {
    out += std::to_string(e.frame);
    switch (e.kind) {
        case ReplayEvent::Kind::Input:
            out += " in " + flagsText(e.input) + " " + floatText(e.input.pointerPos.x) + " " + floatText(e.input.pointerPos.y);
            break;
        case ReplayEvent::Kind::Clock:
            out += " clock " + std::to_string(e.utc);
            break;
        case ReplayEvent::Kind::Clipboard:
            out += e.copied ? " clipboard 1" : " clipboard 0";
            break;
        case ReplayEvent::Kind::Command:
            out += " cmd " + e.text;
            break;
        case ReplayEvent::Kind::Screen:
            out += " screen";
            for (float v : e.screen) out += " " + floatText(v);
            break;
    }
}

// Splits off the frame and the kind, then checks the rest by kind. e.kind is set only after its
// branch's checks pass, but other fields are filled along the way, so e means nothing after false.
bool Replay::parseEvent(std::string_view line, ReplayEvent& e, std::string& what) {
    auto [head, rest] = splitFirst(line);
    if (!readNumber(head, e.frame)) {
        what = "unknown line '" + printable(head) + "'";
        return false;
    }
    auto [kind, data] = splitFirst(rest);
    // A caller may pass the same event for line after line, so the fields go back to their
    // defaults first. Without this, parseFlags would take a flag left from the last line for a
    // repeated letter.
    e.input = FrameInput{};
    e.utc = 0;
    e.copied = false;
    e.text.clear();
    const ReplayEvent fresh;
    std::copy(std::begin(fresh.screen), std::end(fresh.screen), std::begin(e.screen));
    if (kind == "in") {
        std::string_view w[3];
        size_t n = 0;
        // A missing word leaves n below 3 and a fourth leaves data non-empty; both are refused
        // below. Two spaces in a row yield an empty word, which parseFlags and readFloat refuse.
        while (n < 3 && !data.empty()) {
            size_t sp = data.find(' ');
            w[n++] = data.substr(0, sp);
            data = sp == std::string_view::npos ? std::string_view() : data.substr(sp + 1);
        }
        if (n != 3 || !data.empty() || !parseFlags(w[0], e.input) || !readFloat(w[1], e.input.pointerPos.x) ||
            !readFloat(w[2], e.input.pointerPos.y)) {
            what = "an input needs FLAGS X Y (positions from -1000000 to 1000000)";
            return false;
        }
        e.kind = ReplayEvent::Kind::Input;
    } else if (kind == "clock") {
        if (!readNumber(data, e.utc) || e.utc < 0 || e.utc > kMaxClock) {
            what = "the clock needs whole seconds from 0 to " + std::to_string(kMaxClock);
            return false;
        }
        e.kind = ReplayEvent::Kind::Clock;
    } else if (kind == "clipboard") {
        if (data != "0" && data != "1") {
            what = "the clipboard answer is 0 or 1";
            return false;
        }
        e.copied = data == "1";
        e.kind = ReplayEvent::Kind::Clipboard;
    } else if (kind == "screen") {
        size_t n = 0;
        bool ok = true;
        // Splits as for an input, but checks each value as it is read: the first two are sizes and
        // need at least 1, the insets may be 0. The first bad value ends the loop.
        while (ok && n < 6 && !data.empty()) {
            size_t sp = data.find(' ');
            ok = readFloat(data.substr(0, sp), e.screen[n]) && e.screen[n] >= (n < 2 ? 1.0f : 0.0f) &&
                 e.screen[n] <= kMaxScreenSide;
            ++n;
            data = sp == std::string_view::npos ? std::string_view() : data.substr(sp + 1);
        }
        if (!ok || n != 6 || !data.empty()) {
            what = "a screen needs WIDTH HEIGHT TOP RIGHT BOTTOM LEFT (sizes from 1, insets from 0, at most 100000)";
            return false;
        }
        e.kind = ReplayEvent::Kind::Screen;
    } else if (kind == "cmd") {
        if (data.empty()) {
            what = "a command is empty";
            return false;
        }
        // The rest of the line is kept as it stands, spaces included.
        e.text.assign(data);
        e.kind = ReplayEvent::Kind::Command;
    } else {
        what = "unknown event '" + printable(kind) + "'";
        return false;
    }
    return true;
}

std::optional<json> Replay::parseFlatObject(std::string_view text) {
    // The parser builds what it reads; a value nested thousands deep would cost a deep recursion
    // wherever it is printed or compared later, so the depth is measured first.
    int depth = 0;
    // Brackets inside strings are only text: {"a":"[["} stays at depth 1, while {"a":[1]} reaches
    // 2 and is refused.
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // Skips the escaped character, so \" does not end the string.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > 1) return std::nullopt;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    // With exceptions off, bad JSON comes back as a discarded value. A list such as [1] gets
    // through the depth scan and is refused by is_object.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    return j;
}

std::optional<Replay> Replay::parse(std::string_view text, std::string_view version, std::string& error) {
    ReplayReader reader(text);
    std::vector<ReplayEvent> events;
    auto r = reader.check(version, error, [&](const ReplayEvent& e, std::string&) {
        events.push_back(e);
        return true;
    });
    // Events gathered before a refusal are dropped with the local vector.
    if (r) r->events = std::move(events);
    return r;
}

std::optional<Replay> Replay::load(const std::filesystem::path& file, std::string_view version, std::string& error) {
    auto reader = ReplayReader::open(file, error);
    if (!reader) return std::nullopt;
    std::vector<ReplayEvent> events;
    auto r = reader->check(version, error, [&](const ReplayEvent& e, std::string&) {
        events.push_back(e);
        return true;
    });
    if (r) r->events = std::move(events);
    return r;
}

}  // namespace eng
