/*
 * Looks up a value in a JSON state by its path and compares it with an expected one. The work
 * meets in holds: it calls resolve to find the value, then picks the exact or the tolerant
 * comparison, a search or an ordering by the operator. An absent path fails under every operator,
 * != included. parseValue turns a script's word into the JSON that such a comparison takes.
 */
#include "src/scenario/StateCheck.h"

#include <cmath>

namespace twq {

using nlohmann::json;

// Must list the same operators as holds, where an unknown one ends in false.
bool StateCheck::validOp(const std::string& op) {
    return op == "==" || op == "!=" || op == "<" || op == "<=" || op == ">" || op == ">=" || op == "~" || op == "contains";
}

// The result points into state or, for a length, into scratch, so both must outlive it.
const json* StateCheck::resolve(const json& state, const std::string& path, json& scratch) {
    const json* cur = &state;
    size_t start = 0;
    // The <= lets an empty path, or the end after a trailing dot, count as one empty part, which
    // is then looked up like the others.
    while (start <= path.size()) {
        size_t dot = path.find('.', start);
        std::string part = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        // Comes before the member lookup, so "length" gives the size even for an object with a
        // member of that name. Strings count bytes.
        if (part == "length" && (cur->is_array() || cur->is_string() || cur->is_object())) {
            scratch = cur->is_string() ? cur->get<std::string>().size() : cur->size();
            cur = &scratch;
        } else if (cur->is_object()) {
            auto it = cur->find(part);
            if (it == cur->end()) return nullptr;
            cur = &*it;
        } else if (cur->is_array()) {
            char* end = nullptr;
            long idx = std::strtol(part.c_str(), &end, 10);
            // The whole part must be an index within the array; "1x" and "-1" count as absent.
            if (part.empty() || *end || idx < 0 || size_t(idx) >= cur->size()) return nullptr;
            cur = &(*cur)[size_t(idx)];
        } else {
            return nullptr;
        }
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return cur;
}

json StateCheck::parseValue(const std::string& text) {
    // The false turns exceptions off, so bad JSON comes back as discarded. Thus 3 is a number, "3"
    // a string, and Ready the string Ready.
    json v = json::parse(text, nullptr, false);
    if (v.is_discarded()) return json(text);
    return v;
}

namespace {
bool near(const json& a, const json& b) {
    // The added 1e-9 lets a difference of 0.001 pass despite binary rounding. Arrays of equal
    // length compare element by element under the same tolerance; other pairs must match exactly.
    if (a.is_number() && b.is_number()) return std::fabs(a.get<double>() - b.get<double>()) <= 0.001 + 1e-9;
    if (a.is_array() && b.is_array() && a.size() == b.size()) {
        for (size_t i = 0; i < a.size(); ++i)
            if (!near(a[i], b[i])) return false;
        return true;
    }
    return a == b;
}
bool equal(const json& a, const json& b) {
    if (a.is_number() && b.is_number()) return a.get<double>() == b.get<double>();
    return a == b;
}
}  // namespace

bool StateCheck::holds(const json& state, const std::string& path, const std::string& op, const json& expected, std::string& why) {
    json scratch;
    const json* actual = resolve(state, path, scratch);
    if (!actual) {
        why = path + " is absent";
        return false;
    }
    // Set before the comparison, so it is filled on success too.
    why = path + " is " + actual->dump();
    if (op == "==") return equal(*actual, expected);
    if (op == "!=") return !equal(*actual, expected);
    if (op == "~") return near(*actual, expected);
    if (op == "contains") {
        // A string holds a number or word as text: "Best 12" contains 12.
        if (actual->is_string())
            return actual->get<std::string>().find(expected.is_string() ? expected.get<std::string>() : expected.dump()) !=
                   std::string::npos;
        if (actual->is_array())
            for (auto& e : *actual)
                if (equal(e, expected)) return true;
        return false;
    }
    if (actual->is_number() && expected.is_number()) {
        double a = actual->get<double>(), b = expected.get<double>();
        if (op == "<") return a < b;
        if (op == "<=") return a <= b;
        if (op == ">") return a > b;
        if (op == ">=") return a >= b;
    }
    // Text is ordered by characters, so "10" comes before "9". A number against a string reaches
    // the end and gives false.
    if (actual->is_string() && expected.is_string()) {
        auto a = actual->get<std::string>(), b = expected.get<std::string>();
        if (op == "<") return a < b;
        if (op == "<=") return a <= b;
        if (op == ">") return a > b;
        if (op == ">=") return a >= b;
    }
    return false;
}

}  // namespace twq
