#include "engine/backend/Replay.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

namespace eng {

using nlohmann::json;

namespace {

// The input flags in the order they are written.
struct Flag {
    char letter;
    bool FrameInput::*field;
};
constexpr Flag kFlags[] = {
    {'d', &FrameInput::pointerDown}, {'u', &FrameInput::pointerUp},   {'h', &FrameInput::pointerHeld},
    {'k', &FrameInput::pressKey},    {'b', &FrameInput::backKey},     {'l', &FrameInput::focusLost},
    {'f', &FrameInput::focusGained}, {'p', &FrameInput::paused},      {'r', &FrameInput::resumed},
    {'q', &FrameInput::quit},
};

std::string flagsText(const FrameInput& in) {
    std::string s;
    for (const Flag& f : kFlags)
        if (in.*f.field) s += f.letter;
    return s.empty() ? "-" : s;
}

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
    if (s.empty() || s.size() > 32) return false;
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
            return false;
    return true;
}

template <class T>
bool readNumber(std::string_view s, T& out) {
    if (s.empty()) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool readFloat(std::string_view s, float& out) {
    // strtof wants its end: the word is copied out. Plain decimals only, as floatText writes them.
    if (s.empty() || s.size() > 31 || s.find_first_not_of("0123456789+-.eE") != std::string_view::npos) return false;
    char buf[32];
    s.copy(buf, s.size());
    buf[s.size()] = 0;
    char* end = nullptr;
    out = std::strtof(buf, &end);
    return end == buf + s.size() && std::isfinite(out);
}

// The first word and the rest after one space.
std::pair<std::string_view, std::string_view> splitFirst(std::string_view s) {
    size_t sp = s.find(' ');
    if (sp == std::string_view::npos) return {s, {}};
    return {s.substr(0, sp), s.substr(sp + 1)};
}

std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    while (!s.empty()) {
        size_t sp = s.find(' ');
        out.push_back(s.substr(0, sp));
        if (sp == std::string_view::npos) break;
        s.remove_prefix(sp + 1);
    }
    return out;
}

struct Line {
    size_t start = 0;
    std::string_view text;
    bool terminated = false;
};

std::vector<Line> splitLines(std::string_view text) {
    std::vector<Line> lines;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        bool term = nl != std::string_view::npos;
        size_t end = term ? nl : text.size();
        lines.push_back({pos, text.substr(pos, end - pos), term});
        pos = term ? nl + 1 : text.size();
    }
    return lines;
}

std::string hex64(uint64_t v) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

constexpr const char* kCutShort = "the replay is cut short: its end is missing";

}  // namespace

std::string Replay::setting(std::string_view key, std::string_view def) const {
    for (const auto& [k, v] : settings)
        if (k == key) return v;
    return std::string(def);
}

uint64_t Replay::checksum(std::string_view bytes) {
    uint64_t h = 14695981039346656037ull;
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
        out += "start " + std::to_string(start->frame) + " " + doubleText(start->time) + " " +
               doubleText(start->unscaledTime) + " " + doubleText(start->fixedPhase) + "\n";
    for (const auto& [k, v] : settings) out += "set " + k + " " + v + "\n";
    json p = json::object();
    for (const auto& [k, v] : prefs) {
        if (auto* i = std::get_if<int>(&v)) p[k] = *i;
        else p[k] = std::get<std::string>(v);
    }
    out += "prefs " + p.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
    for (const ReplayEvent& e : events) {
        out += std::to_string(e.frame);
        switch (e.kind) {
            case ReplayEvent::Kind::Input:
                out += " in " + flagsText(e.input) + " " + floatText(e.input.pointerPos.x) + " " +
                       floatText(e.input.pointerPos.y);
                break;
            case ReplayEvent::Kind::Clock: out += " clock " + std::to_string(e.utc); break;
            case ReplayEvent::Kind::Clipboard: out += e.copied ? " clipboard 1" : " clipboard 0"; break;
            case ReplayEvent::Kind::Command: out += " cmd " + e.text; break;
        }
        out += "\n";
    }
    if (watchFrom) out += "watch " + std::to_string(*watchFrom) + "\n";
    out += "end " + std::to_string(frames) + " " + (check.is_object() ? check : json::object()).dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
    out += "sum " + hex64(checksum(out)) + "\n";
    return out;
}

std::optional<Replay> Replay::parse(std::string_view text, std::string_view wantVersion, std::string& error) {
    if (text.empty()) {
        error = "the replay file is empty";
        return std::nullopt;
    }
    std::vector<Line> lines = splitLines(text);

    // What the file is, and who made it, before anything else.
    const Line& first = lines[0];
    auto [magic, format] = splitFirst(first.text);
    if (magic != kMagic) {
        bool cut = !first.terminated && kMagic.substr(0, first.text.size()) == first.text;
        error = cut ? kCutShort : "this is not a twirqs replay";
        return std::nullopt;
    }
    int formatNumber = 0;
    if (!first.terminated || !readNumber(format, formatNumber)) {
        error = first.terminated ? "this is not a twirqs replay" : kCutShort;
        return std::nullopt;
    }
    if (formatNumber != kFormat) {
        error = "the replay is of format " + std::string(format) + "; this twirqs reads format " +
                std::to_string(kFormat) + " only";
        return std::nullopt;
    }
    if (lines.size() < 2 || !lines[1].terminated) {
        error = kCutShort;
        return std::nullopt;
    }
    auto [versionWord, recordedVersion] = splitFirst(lines[1].text);
    if (versionWord != "version" || recordedVersion.empty()) {
        error = "line 2: the version is missing";
        return std::nullopt;
    }
    if (!wantVersion.empty() && recordedVersion != wantVersion) {
        error = "the replay was recorded by twirqs " + std::string(recordedVersion) + " and this is twirqs " +
                std::string(wantVersion) + ": a replay plays only in the version that recorded it";
        return std::nullopt;
    }

    // Whole and unchanged: the last line is the checksum of everything before it.
    const Line& last = lines.back();
    auto [sumWord, sumHex] = splitFirst(last.text);
    if (sumWord != "sum" || sumHex.size() != 16 || lines.size() < 3) {
        error = kCutShort;
        return std::nullopt;
    }
    if (sumHex != hex64(checksum(text.substr(0, last.start)))) {
        error = "the replay is damaged: its checksum does not match what it holds";
        return std::nullopt;
    }

    Replay r;
    r.version = std::string(recordedVersion);
    bool haveSeed = false, havePrefs = false, haveEnd = false;
    uint64_t lastFrame = 0;
    for (size_t i = 2; i + 1 < lines.size(); ++i) {
        std::string_view line = lines[i].text;
        auto fault = [&](const std::string& what) {
            error = "line " + std::to_string(i + 1) + ": " + what;
            return std::nullopt;
        };
        if (haveEnd) return fault("nothing may follow the end line but the checksum");
        auto [head, rest] = splitFirst(line);
        if (head == "rules") {
            int n = 0;
            if (r.rules || haveSeed || !readNumber(rest, n) || n < 0) return fault("rules N belongs once, before the seed");
            r.rules = n;
        } else if (head == "run") {
            auto [mode, speed] = splitFirst(rest);
            if (r.isRun() || !r.events.empty() || !plainWord(mode) || !plainWord(speed))
                return fault("run MODE SPEED belongs once at the top");
            r.runMode = std::string(mode);
            r.runSpeed = std::string(speed);
        } else if (head == "daily") {
            if (!r.daily.empty() || !r.events.empty() || !plainWord(rest)) return fault("daily DATE belongs once at the top");
            r.daily = std::string(rest);
        } else if (head == "autoplay") {
            if (r.autoplay || !r.events.empty() || !rest.empty()) return fault("autoplay belongs once at the top");
            r.autoplay = true;
        } else if (head == "start") {
            auto w = words(rest);
            ReplayStart st;
            if (r.start || !r.events.empty() || w.size() != 4 || !readNumber(w[0], st.frame) ||
                !readDouble(w[1], st.time) || !readDouble(w[2], st.unscaledTime) || !readDouble(w[3], st.fixedPhase) ||
                st.frame > kMaxFrames * 400 || st.time > 1e10 || st.unscaledTime > 1e10 || st.fixedPhase > 1)
                return fault("start FRAME TIME UNSCALED PHASE belongs once at the top, with clocks in range");
            r.start = st;
        } else if (head == "seed") {
            if (haveSeed || !r.events.empty()) return fault("the seed belongs once at the top");
            if (!readNumber(rest, r.seed)) return fault("the seed is not a whole number");
            haveSeed = true;
        } else if (head == "set") {
            auto [key, value] = splitFirst(rest);
            if (key.empty() || !r.events.empty()) return fault("a setting belongs at the top: set KEY VALUE");
            r.settings.emplace_back(std::string(key), std::string(value));
        } else if (head == "prefs") {
            if (havePrefs || !r.events.empty()) return fault("the stored settings belong once at the top");
            json p = json::parse(rest, nullptr, false);
            if (p.is_discarded() || !p.is_object()) return fault("the stored settings are not a JSON object");
            for (auto it = p.begin(); it != p.end(); ++it) {
                const json& v = it.value();
                if (v.is_number_integer() && v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX)
                    r.prefs.emplace_back(it.key(), PrefValue(int(v.get<int64_t>())));
                else if (v.is_string())
                    r.prefs.emplace_back(it.key(), PrefValue(v.get<std::string>()));
                else
                    return fault("the stored setting " + it.key() + " is neither a whole number nor a text");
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
            if (r.frames > kMaxFrames) return fault("the end claims more than a day of play");
            json c = json::parse(checkText, nullptr, false);
            if (c.is_discarded() || !c.is_object()) return fault("the end's check is not a JSON object");
            r.check = std::move(c);
            haveEnd = true;
        } else {
            ReplayEvent e;
            if (!readNumber(head, e.frame)) return fault("unknown line '" + std::string(head) + "'");
            if (!haveSeed || !havePrefs) return fault("events before the seed and the stored settings");
            if (r.watchFrom) return fault("events after watch");
            if (e.frame < lastFrame) return fault("frame " + std::to_string(e.frame) + " comes after frame " +
                                                  std::to_string(lastFrame));
            lastFrame = e.frame;
            auto [kind, data] = splitFirst(rest);
            if (kind == "in") {
                auto w = words(data);
                if (w.size() != 3 || !parseFlags(w[0], e.input) || !readFloat(w[1], e.input.pointerPos.x) ||
                    !readFloat(w[2], e.input.pointerPos.y))
                    return fault("an input needs FLAGS X Y");
                e.kind = ReplayEvent::Kind::Input;
            } else if (kind == "clock") {
                if (!readNumber(data, e.utc)) return fault("the clock needs whole seconds");
                e.kind = ReplayEvent::Kind::Clock;
            } else if (kind == "clipboard") {
                if (data != "0" && data != "1") return fault("the clipboard answer is 0 or 1");
                e.copied = data == "1";
                e.kind = ReplayEvent::Kind::Clipboard;
            } else if (kind == "cmd") {
                if (data.empty()) return fault("a command is empty");
                e.text = std::string(data);
                e.kind = ReplayEvent::Kind::Command;
            } else {
                return fault("unknown event '" + std::string(kind) + "'");
            }
            r.events.push_back(std::move(e));
        }
    }
    if (!haveSeed) {
        error = "the seed is missing";
        return std::nullopt;
    }
    if (!havePrefs) {
        error = "the stored settings are missing";
        return std::nullopt;
    }
    if (!haveEnd) {
        error = kCutShort;
        return std::nullopt;
    }
    if (r.isRun() != r.start.has_value()) {
        error = "a run replay needs both its run line and its start";
        return std::nullopt;
    }
    // Commands may follow the last frame; nothing else does.
    for (const ReplayEvent& e : r.events) {
        if (e.frame < r.frames || (e.frame == r.frames && e.kind == ReplayEvent::Kind::Command)) continue;
        error = "an event at frame " + std::to_string(e.frame) + " lies past the end (" + std::to_string(r.frames) +
                " frames)";
        return std::nullopt;
    }
    if (r.watchFrom && *r.watchFrom > r.frames) {
        error = "watch lies past the end";
        return std::nullopt;
    }
    return r;
}

std::optional<Replay> Replay::load(const std::filesystem::path& file, std::string_view version, std::string& error) {
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = "cannot read " + file.string() + ": " + ec.message();
        return std::nullopt;
    }
    if (size > kMaxFileBytes) {
        error = file.string() + " is too large to be a replay";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return parse(text, version, error);
}

}  // namespace eng
