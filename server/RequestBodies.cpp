/*
 * Turns a request's JSON body into typed values, or refuses it with a message in error. Both
 * readers go through object first, so each starts from a parsed JSON object and then tests its own
 * fields. Fields they do not ask for are ignored.
 */
#include "server/RequestBodies.h"

#include <nlohmann/json.hpp>

namespace twq::server {

namespace {

// The last argument turns parse exceptions off, so broken JSON comes back as a discarded value.
// Valid JSON that is an array or a bare number is refused the same way.
std::optional<nlohmann::json> object(std::string_view body, std::string& error) {
    auto j = nlohmann::json::parse(body.begin(), body.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "the body is not a JSON object";
        return std::nullopt;
    }
    return j;
}

}  // namespace

std::optional<RunSubmission> RequestBodies::run(std::string_view body, std::string& error) {
    auto j = object(body, error);
    if (!j) return std::nullopt;
    RunSubmission s;
    auto board = j->find("board");
    auto score = j->find("score");
    auto replay = j->find("replay");
    if (board == j->end() || !board->is_string()) error = "\"board\" must be a board's name";
    else if (score == j->end() || !score->is_number_integer()) error = "\"score\" must be a whole number";
    else if (replay == j->end() || !replay->is_string()) error = "\"replay\" must be the replay file's text";
    // Text already in error before the call would also end here, so the caller must pass it empty.
    if (!error.empty()) return std::nullopt;
    s.board = board->get<std::string>();
    // Unsigned above the signed range would wrap; nothing scores that much.
    if (score->is_number_unsigned() && score->get<uint64_t>() > uint64_t(INT64_MAX)) {
        error = "\"score\" is out of range";
        return std::nullopt;
    }
    s.score = score->get<int64_t>();
    // A score of 12 passes; 3000000000 fits int64_t but is above this bound of 2147483647.
    if (s.score < 0 || s.score > INT32_MAX) {
        error = "\"score\" is out of range";
        return std::nullopt;
    }
    s.replay = replay->get<std::string>();
    return s;
}

std::optional<std::string> RequestBodies::name(std::string_view body, std::string& error) {
    auto j = object(body, error);
    if (!j) return std::nullopt;
    auto name = j->find("name");
    if (name == j->end() || !name->is_string()) {
        error = "\"name\" must be text";
        return std::nullopt;
    }
    return name->get<std::string>();
}

}  // namespace twq::server
