#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace eng {

// The name of an operation reachable by name. Hashed once, where it is written, so that no call by
// name looks up a string on a per-frame path.
struct Name {
    uint64_t hash = 0;
    std::string_view text;

    constexpr Name() = default;
    // A name written in the code is hashed by the compiler.
    template <std::size_t N>
    consteval Name(const char (&s)[N]) : hash(hashOf(std::string_view(s, N - 1))), text(s, N - 1) {}
    // A name that arrives at run time (a script, a setting).
    constexpr explicit Name(std::string_view s) : hash(hashOf(s)), text(s) {}

    static constexpr uint64_t hashOf(std::string_view s) {
        uint64_t h = 1469598103934665603ull;  // FNV-1a
        for (char c : s) {
            h ^= static_cast<unsigned char>(c);
            h *= 1099511628211ull;
        }
        return h;
    }
    constexpr bool operator==(const Name& o) const { return hash == o.hash; }
};

}  // namespace eng
