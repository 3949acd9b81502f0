#include "src/scenario/ScenarioScript.h"

#include <fstream>
#include <set>
#include <sstream>

#include "src/scenario/StateCheck.h"

namespace twq {

namespace {

// Splits on spaces, keeping a JSON string, array or object together as one word.
std::vector<std::string> splitWords(const std::string& s) {
    std::vector<std::string> out;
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
                if (c == '\\') ++i;
                else if (c == '"') inString = false;
                continue;
            }
            if (c == '"') inString = true;
            else if (c == '[' || c == '{') ++depth;
            else if (c == ']' || c == '}') --depth;
            else if ((c == ' ' || c == '\t') && depth <= 0) break;
        }
        out.push_back(s.substr(start, i - start));
    }
    return out;
}

bool isNumber(const std::string& s) {
    if (s.empty()) return false;
    char* end = nullptr;
    std::strtod(s.c_str(), &end);
    return end && *end == 0;
}

// What each verb needs; returns an error text or "".
std::string checkCommand(const ScenarioCommand& c) {
    const auto& a = c.args;
    auto need = [&](size_t lo, size_t hi) -> std::string {
        if (a.size() < lo || a.size() > hi) return "'" + c.verb + "' takes " + std::to_string(lo) +
                                                   (lo == hi ? "" : " to " + std::to_string(hi)) + " arguments";
        return "";
    };
    const std::string& v = c.verb;
    if (v == "seed") {
        if (auto e = need(1, 1); !e.empty()) return e;
        return isNumber(a[0]) ? "" : "seed needs a number";
    }
    if (v == "pref") {
        if (a.size() < 3) return "pref needs: int|str KEY VALUE";
        if (a[0] != "int" && a[0] != "str") return "pref needs int or str";
        if (a[0] == "int" && !isNumber(a[2])) return "pref int needs a number";
        return "";
    }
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
    if (v == "ad") return a.size() == 1 && (a[0] == "finish" || a[0] == "skip" || a[0] == "close") ? "" : "ad finish|skip|close";
    if (v == "clock") {
        if (auto e = need(1, 1); !e.empty()) return e;
        std::string n = a[0][0] == '+' ? a[0].substr(1) : a[0];
        return isNumber(n) ? "" : "clock UTC-SECONDS or +SECONDS";
    }
    if (v == "boot") return need(0, 0);
    if (v == "frames") return a.size() == 1 && isNumber(a[0]) && std::stod(a[0]) >= 0 ? "" : "frames N";
    if (v == "wait") return a.size() == 1 && isNumber(a[0]) && std::stod(a[0]) >= 0 ? "" : "wait SECONDS";
    if (v == "tap" || v == "down" || v == "up") {
        if (a.empty()) return "";
        return a.size() == 2 && isNumber(a[0]) && isNumber(a[1]) ? "" : v + " [X Y]";
    }
    if (v == "move") return a.size() == 2 && isNumber(a[0]) && isNumber(a[1]) ? "" : "move X Y";
    if (v == "click") return need(1, 1);
    if (v == "key") return a.size() == 1 && a[0] == "back" ? "" : "key back";
    if (v == "app") {
        static const std::set<std::string> ev{"blur", "focus", "pause", "resume", "quit"};
        return a.size() == 1 && ev.count(a[0]) ? "" : "app blur|focus|pause|resume|quit";
    }
    if (v == "call") return a.size() == 2 || a.size() == 3 ? "" : "call OBJECT OPERATION [ARG]";
    if (v == "autoplay") return a.size() == 1 && (a[0] == "on" || a[0] == "off") ? "" : "autoplay on|off";
    if (v == "dump") return a.empty() || (a.size() == 1 && (a[0] == "every" || a[0] == "off")) ? "" : "dump [every|off]";
    if (v == "expect" || v == "until") {
        size_t n = a.size();
        if (v == "until" && n >= 5 && a[n - 2] == "max") {
            if (!isNumber(a[n - 1])) return "max needs seconds";
            n -= 2;
        }
        if (n != 3) return v + " PATH OP VALUE" + (v == "until" ? " [max SECONDS]" : "");
        if (!StateCheck::validOp(a[1])) return "unknown operator '" + a[1] + "'";
        return "";
    }
    return "unknown command '" + v + "'";
}

}  // namespace

std::optional<ScenarioScript> ScenarioScript::parse(const std::string& text, std::string& error) {
    ScenarioScript script;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        // A '#' outside a quoted value starts a comment.
        bool inString = false;
        size_t cut = raw.size();
        for (size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] == '"' && (i == 0 || raw[i - 1] != '\\')) inString = !inString;
            if (raw[i] == '#' && !inString) {
                cut = i;
                break;
            }
        }
        std::string line = raw.substr(0, cut);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto words = splitWords(line);
        if (words.empty()) continue;
        ScenarioCommand c;
        c.line = lineNo;
        c.verb = words[0];
        c.args.assign(words.begin() + 1, words.end());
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
    std::ifstream f(path);
    if (!f) {
        error = "cannot read script " + path;
        return std::nullopt;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    return parse(ss.str(), error);
}

}  // namespace twq
