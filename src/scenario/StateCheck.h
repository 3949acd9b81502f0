#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace twq {

// The checks of `expect` and `until`: a dotted path into the state dump, an operator and a value.
class StateCheck {
public:
    static bool validOp(const std::string& op);
    // Finds the value at a dotted path ("rings.0.type", "rings.length"); null when absent.
    static const nlohmann::json* resolve(const nlohmann::json& state, const std::string& path, nlohmann::json& scratch);
    // A VALUE is JSON, or a bare word read as a string.
    static nlohmann::json parseValue(const std::string& text);
    // True when `actual OP expected` holds; `why` describes the actual value when it does not.
    static bool holds(const nlohmann::json& state, const std::string& path, const std::string& op, const nlohmann::json& expected,
                      std::string& why);
};

}  // namespace twq
