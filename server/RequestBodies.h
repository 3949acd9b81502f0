#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace twq::server {

// The bodies the API takes, read from untrusted text: JSON objects of known fields with the
// right types; anything else is refused with what is wrong.
struct RunSubmission {
    std::string board;
    int64_t score = 0;
    std::string replay;
};

struct RequestBodies {
    // {"board": "classic-normal", "score": 12, "replay": "<the replay file's text>"}
    static std::optional<RunSubmission> run(std::string_view body, std::string& error);
    // {"name": "Ana"}
    static std::optional<std::string> name(std::string_view body, std::string& error);
};

}  // namespace twq::server
