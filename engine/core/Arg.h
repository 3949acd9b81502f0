#pragma once
#include <cstdint>
#include <string_view>

namespace eng {

enum class ArgKind : uint8_t { None, String, Int, Float, Bool };

// The one argument an operation called by name may take. A string argument is only borrowed for the
// duration of the call.
struct Arg {
    ArgKind kind = ArgKind::None;
    std::string_view s;
    int i = 0;
    float f = 0;
    bool b = false;

    constexpr Arg() = default;
    constexpr Arg(std::string_view v) : kind(ArgKind::String), s(v) {}
    constexpr Arg(const char* v) : kind(ArgKind::String), s(v) {}
    constexpr Arg(int v) : kind(ArgKind::Int), i(v) {}
    constexpr Arg(float v) : kind(ArgKind::Float), f(v) {}
    constexpr Arg(bool v) : kind(ArgKind::Bool), b(v) {}
};

// No argument: what a call by name without one passes, with nothing made for it at each call.
inline constexpr Arg kNoArg{};

}  // namespace eng
