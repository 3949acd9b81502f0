/*
 * Turns the text of a script into a list of commands that have passed their checks. The path runs
 * from load, which reads the file whole, to parse, which cuts the comment off each line, splits
 * the rest into words and hands the command to checkCommand. The first bad line ends the work with
 * an error that names it, so a caller gets either a fully checked script or none. The number
 * readers sit at the bottom of it: the checks use them through small wrappers that keep only the
 * yes or no.
 */
#include "src/scenario/ScenarioScript.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <set>
#include <sstream>

#include "engine/log/Printable.h"
#include "engine/prefs/RegularFile.h"
#include "engine/render/ScreenShape.h"
#include "src/scenario/StateCheck.h"

namespace twq {

namespace {

// Splits on spaces, keeping a JSON string, array or object together as one word.
std::vector<std::string> splitWords(const std::string& s) {
    std::vector<std::string> out;
    // Quotes and brackets stay in the word, so a JSON value can still be parsed later: expect a ==
    // {"b": 1} gives four words, the last one {"b": 1}.
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        if (i >= s.size()) break;
        size_t start = i;
        int depth = 0;
        bool inString = false;
        for (; i < s.size(); ++i) {
            char c = s[i];
            if (inString) {
                // Steps over the escaped character, so that \" does not end the string. After a
                // backslash at the very end, i passes the size; substr clamps the length and the
                // outer loop stops.
                if (c == '\\') ++i;
                else if (c == '"') inString = false;
                continue;
            }
            // Brackets count only outside strings. A stray closing one takes depth below zero, and
            // the split still happens because it tests for <= 0; an unclosed one keeps the rest of
            // the line in one word.
            if (c == '"') inString = true;
            else if (c == '[' || c == '{') ++depth;
            else if (c == ']' || c == '}') --depth;
            else if ((c == ' ' || c == '\t') && depth <= 0) break;
        }
        out.push_back(s.substr(start, i - start));
    }
    return out;
}

// A word that is all digits after an optional sign.
std::string_view digitsOf(std::string_view w, bool& negative) {
    // The result is a view into the caller's word and must not outlive it. An empty view means no
    // number, as for "", "-" or "1.5"; the sign comes back apart from the digits.
    negative = false;
    if (!w.empty() && (w[0] == '+' || w[0] == '-')) {
        negative = w[0] == '-';
        w.remove_prefix(1);
    }
    if (w.empty()) return {};
    for (char c : w)
        if (c < '0' || c > '9') return {};
    return w;
}

// Tests a word and drops its value, since a command keeps its arguments as text.
bool whole(const std::string& w, long long lo, long long hi) {
    long long v;
    return ScenarioScript::wholeNumber(w, lo, hi, v);
}

bool real(const std::string& w, double lo, double hi) {
    double v;
    return ScenarioScript::realNumber(w, lo, hi, v);
}

std::string range(long long lo, long long hi) { return std::to_string(lo) + " to " + std::to_string(hi); }

// Reads a[0] and a[1] unasked, so callers test the argument count first.
bool coordinates(const std::vector<std::string>& a) {
    return real(a[0], -ScenarioScript::kMaxCoordinate, ScenarioScript::kMaxCoordinate) &&
           real(a[1], -ScenarioScript::kMaxCoordinate, ScenarioScript::kMaxCoordinate);
}

// What each verb needs; returns an error text or "".
std::string checkCommand(const ScenarioCommand& c) {
    const auto& a = c.args;
    // Gives the error text for a wrong argument count, or "" when it lies within lo and hi. With
    // both equal, the text names one number: need(1, 1) yields "takes 1 arguments".
    auto need = [&](size_t lo, size_t hi) -> std::string {
        if (a.size() < lo || a.size() > hi)
            return "'" + c.verb + "' takes " + std::to_string(lo) + (lo == hi ? "" : " to " + std::to_string(hi)) + " arguments";
        return "";
    };
    const std::string& v = c.verb;
    if (v == "seed") {
        if (auto e = need(1, 1); !e.empty()) return e;
        unsigned long long seed;
        return ScenarioScript::seedNumber(a[0], seed) ? "" : "seed needs a whole number from 0 to 18446744073709551615";
    }
    if (v == "pref") {
        // Only a lower limit here, because a str value may run over several words. An int must be
        // exactly one word that fits an int.
        if (a.size() < 3) return "pref needs: int|str KEY VALUE";
        if (a[0] != "int" && a[0] != "str") return "pref needs int or str";
        if (a[0] == "int" && (a.size() != 3 || !whole(a[2], INT_MIN, INT_MAX)))
            return "pref int needs a whole number from " + range(INT_MIN, INT_MAX);
        return "";
    }
    // The count is tested before a[0] is read; the one-line checks below rely on the same order.
    if (v == "network") return need(1, 1).empty() && (a[0] == "on" || a[0] == "off") ? "" : "network on|off";
    if (v == "services") {
        if (a.size() == 1 && (a[0] == "signed-in" || a[0] == "signed-out")) return "";
        if (a.size() == 2 && a[0] == "signin" && (a[1] == "ok" || a[1] == "fail")) return "";
        return "services signed-in|signed-out|signin ok|signin fail";
    }
    if (v == "ads") {
        static const std::set<std::string> nets{"Alpha", "Bravo", "Charlie", "Delta", "all"};
        static const std::set<std::string> kinds{"interstitial", "rewarded", "all"};
        if (a.size() != 3 || !nets.count(a[0]) || !kinds.count(a[1]) || (a[2] != "ready" && a[2] != "empty"))
            return "ads NETWORK KIND ready|empty";
        return "";
    }
    // Only the page's name is checked; the second word passes as it stands.
    if (v == "link") return a.size() == 2 && (a[0] == "store" || a[0] == "social") ? "" : "link store|social URL|none";
    if (v == "links") return a.size() == 1 && (a[0] == "open" || a[0] == "fail") ? "" : "links open|fail";
    if (v == "key") return a.size() == 1 && (a[0] == "back" || a[0] == "enter") ? "" : "key back|enter";
    if (v == "ad") return a.size() == 1 && (a[0] == "finish" || a[0] == "skip" || a[0] == "close") ? "" : "ad finish|skip|close";
    if (v == "clock") {
        if (auto e = need(1, 1); !e.empty()) return e;
        // A leading plus marks a step forward, which may have a fraction: +1.5 passes while 1.5
        // does not. Reading a[0][0] is fine because splitWords yields no empty words.
        bool ok = a[0][0] == '+' ? real(a[0].substr(1), 0, double(ScenarioScript::kMaxClock))
                                 : whole(a[0], 0, ScenarioScript::kMaxClock);
        return ok ? ""
                  : "clock needs UTC-SECONDS (a whole number from " + range(0, ScenarioScript::kMaxClock) +
                        ") or +SECONDS (at most " + std::to_string(ScenarioScript::kMaxClock) + ")";
    }
    if (v == "boot") return need(0, 0);
    if (v == "frames")
        return a.size() == 1 && whole(a[0], 0, ScenarioScript::kMaxFrames)
                   ? ""
                   : "frames needs a whole number from " + range(0, ScenarioScript::kMaxFrames);
    if (v == "wait")
        return a.size() == 1 && real(a[0], 0, ScenarioScript::kMaxSeconds) ? "" : "wait needs seconds from 0 to 1000000";
    if (v == "tap" || v == "down" || v == "up") {
        // A bare verb with no position is accepted too; otherwise both coordinates are needed.
        if (a.empty()) return "";
        return a.size() == 2 && coordinates(a) ? "" : v + " [X Y] (numbers within ±1000000)";
    }
    if (v == "move") return a.size() == 2 && coordinates(a) ? "" : "move X Y (numbers within ±1000000)";
    if (v == "click") return need(1, 1);
    if (v == "screenshot") return need(1, 1);
    if (v == "screen") {
        // A window's size and the safe area's insets (top, right, bottom, left), its own units.
        if (a.size() != 2 && a.size() != 6) return "screen WIDTH HEIGHT [TOP RIGHT BOTTOM LEFT]";
        // The first two values are sides and start at 1; the insets after them may be 0.
        for (size_t i = 0; i < a.size(); ++i)
            if (!real(a[i], i < 2 ? 1 : 0, eng::ScreenShape::kMaxSide))
                return "screen takes sizes from 1 and insets from 0, at most 100000";
        return "";
    }
    if (v == "app") {
        static const std::set<std::string> ev{"blur", "focus", "pause", "resume", "quit"};
        return a.size() == 1 && ev.count(a[0]) ? "" : "app blur|focus|pause|resume|quit";
    }
    if (v == "call") {
        if (a.size() != 2 && a.size() != 3) return "call OBJECT OPERATION [ARG]";
        if (a.size() == 3) {
            // Read as JSON, so a bare word becomes a string and needs no range check.
            auto arg = StateCheck::parseValue(a[2]);
            bool fits = true;
            // The unsigned case must come first: the library also counts unsigned values as
            // integers, and 18446744073709551615 read as long long would turn into -1 and pass.
            // Fractions are held to 3.4e38, just under the largest float.
            if (arg.is_number_unsigned()) fits = arg.get<unsigned long long>() <= (unsigned long long)INT_MAX;
            else if (arg.is_number_integer()) fits = arg.get<long long>() >= INT_MIN && arg.get<long long>() <= INT_MAX;
            else if (arg.is_number_float()) fits = std::isfinite(arg.get<double>()) && std::abs(arg.get<double>()) <= 3.4e38;
            if (!fits) return "call's ARG is a number beyond what an operation takes";
        }
        return "";
    }
    if (v == "autoplay") return a.size() == 1 && (a[0] == "on" || a[0] == "off") ? "" : "autoplay on|off";
    if (v == "dump") return a.empty() || (a.size() == 1 && (a[0] == "every" || a[0] == "off")) ? "" : "dump [every|off]";
    if (v == "expect" || v == "until") {
        size_t n = a.size();
        // Takes the optional limit off the end, so that one count check serves both verbs: until
        // level.n >= 3 max 10 has five arguments, and three are left. The size test comes first,
        // which keeps a[n - 2] inside the list.
        if (v == "until" && n >= 5 && a[n - 2] == "max") {
            if (!real(a[n - 1], 0, ScenarioScript::kMaxSeconds)) return "max needs seconds from 0 to 1000000";
            n -= 2;
        }
        // A value with spaces must be quoted to count as one word: "Best 12" passes, while Best 12
        // makes four arguments and is refused.
        if (n != 3) return v + " PATH OP VALUE" + (v == "until" ? " [max SECONDS]" : "");
        if (!StateCheck::validOp(a[1])) return "unknown operator '" + eng::printable(a[1]) + "'";
        return "";
    }
    // Reached when no branch above took the verb, so a new verb needs its own branch before this
    // line.
    return "unknown command '" + eng::printable(v) + "'";
}

}  // namespace

// Matches the exact verb and gives false for the others. A new verb of this kind has to be added
// here as well as in checkCommand.
bool ScenarioScript::changesSurroundings(const std::string& verb) {
    return verb == "network" || verb == "services" || verb == "ads" || verb == "ad" || verb == "pref" || verb == "seed" ||
           verb == "call" || verb == "link" || verb == "links" || verb == "autoplay";
}

// Reads the digits as an unsigned magnitude and applies the sign afterwards, so the lowest long
// long can be read without overflow.
bool ScenarioScript::wholeNumber(const std::string& word, long long lo, long long hi, long long& out) {
    bool negative = false;
    std::string_view d = digitsOf(word, negative);
    if (d.empty()) return false;
    unsigned long long magnitude = 0;
    auto [end, ec] = std::from_chars(d.data(), d.data() + d.size(), magnitude);
    // from_chars reports a magnitude beyond 64 bits as an error, which refuses the word instead of
    // wrapping it.
    if (ec != std::errc() || end != d.data() + d.size()) return false;
    if (negative) {
        // Negating lo directly would overflow for the lowest long long, hence the detour by one.
        // With lo at -2147483648, -(lo + 1) is 2147483647, and adding 1 allows magnitudes up to
        // 2147483648.
        if (magnitude > 1ULL + static_cast<unsigned long long>(-(lo + 1))) return false;
        // The same detour for the value: 5 becomes -(4) - 1 = -5. Zero is set apart because
        // magnitude - 1 would wrap, so "-0" reads as 0.
        out = magnitude == 0 ? 0 : -static_cast<long long>(magnitude - 1) - 1;
    } else {
        // A negative hi is ruled out first, since its cast to unsigned would give a huge limit.
        if (hi < 0 || magnitude > static_cast<unsigned long long>(hi)) return false;
        out = static_cast<long long>(magnitude);
    }
    // Tests the bound not yet covered, such as "3" against a lo of 5. By then out is already
    // written, so callers may use it only on true.
    return out >= lo && out <= hi;
}

// Apart from wholeNumber because a seed spans the full unsigned 64 bits, beyond what signed bounds
// can express. A plus is accepted, a minus is not, even in "-0".
bool ScenarioScript::seedNumber(const std::string& word, unsigned long long& out) {
    bool negative = false;
    std::string_view d = digitsOf(word, negative);
    if (d.empty() || negative) return false;
    auto [end, ec] = std::from_chars(d.data(), d.data() + d.size(), out);
    return ec == std::errc() && end == d.data() + d.size();
}

bool ScenarioScript::realNumber(const std::string& word, double lo, double hi, double& out) {
    std::string_view w = word;
    if (!w.empty() && w[0] == '+') w.remove_prefix(1);
    if (w.empty()) return false;
    // Plain decimal notation only: no hex, no inf or nan.
    for (char c : w)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e' || c == 'E' || c == '+')) return false;
    // strtod rather than from_chars: not every standard library we build with reads floating point
    // with the latter. The characters are checked above and the game never changes the C locale.
    std::string text(w);
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // refuse a good number.
    errno = 0;
    out = std::strtod(text.c_str(), &end);
    // The character filter lets through words such as "1-2" or "1e"; strtod stops early on them,
    // and the comparison of end refuses them. "1e999" fails through ERANGE.
    return errno != ERANGE && end == text.c_str() + text.size() && std::isfinite(out) && out >= lo && out <= hi;
}

std::optional<ScenarioScript> ScenarioScript::parse(const std::string& text, std::string& error) {
    ScenarioScript script;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines count too, so the number in an error matches the one an editor
        // shows.
        ++lineNo;
        // A '#' outside a quoted value starts a comment.
        bool inString = false;
        size_t cut = raw.size();
        for (size_t i = 0; i < raw.size(); ++i) {
            // A quote right after a backslash does not switch the state. In call a b "x#y" # note,
            // the first # stays in the value and the second cuts the line.
            if (raw[i] == '"' && (i == 0 || raw[i - 1] != '\\')) inString = !inString;
            if (raw[i] == '#' && !inString) {
                cut = i;
                break;
            }
        }
        // Searches the uncut line, so a NUL inside a comment refuses the script as well.
        if (raw.find('\0') != std::string::npos) {
            error = "line " + std::to_string(lineNo) + ": a NUL byte";
            return std::nullopt;
        }
        std::string line = raw.substr(0, cut);
        // Lets files with CRLF line ends through; getline removes only the \n, and the \r would
        // otherwise stick to the last word.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto words = splitWords(line);
        if (words.empty()) continue;
        ScenarioCommand c;
        c.line = lineNo;
        c.verb = words[0];
        c.args.assign(words.begin() + 1, words.end());
        // Only blanks can stand before the verb, so the first match is the verb itself. The rest
        // keeps its leading blank: pref str k a b leaves " str k a b".
        auto pos = line.find(c.verb);
        c.rest = line.substr(pos + c.verb.size());
        if (std::string e = checkCommand(c); !e.empty()) {
            error = "line " + std::to_string(lineNo) + ": " + e;
            return std::nullopt;
        }
        script.commands_.push_back(std::move(c));
    }
    return script;
}

std::optional<ScenarioScript> ScenarioScript::load(const std::string& path, std::string& error) {
    std::string text, why;
    // A directory, a FIFO or a read error is a script that cannot be read, not an empty one.
    if (eng::readRegularFile(path, text, why, kMaxScriptBytes) != eng::ReadStatus::Read) {
        // When the reader gives no reason, the error says the file does not exist.
        error = "cannot read script " + path + ": " + (why.empty() ? "no such file" : why);
        return std::nullopt;
    }
    return parse(text, error);
}

}  // namespace twq
