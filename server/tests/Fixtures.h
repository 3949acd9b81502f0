#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace twq::server::test {

// Replays of real classic runs, recorded by the game itself (a scenario script plays a run to a
// score and lets the ball die; the game keeps the run's replay as a player's game does). Made in
// parallel once for what they are made from (the game, its data, the scripts), kept in the build tree.
struct FixtureRun {
    std::string board;
    int64_t score = 0;
    std::string replay;
};
const std::vector<FixtureRun>& fixtureRuns();
// The daily entry of 2 January 2027 (board daily-2027-01-02), played with no tap: a player's run
// the built-in player had no part in.
const FixtureRun& dailyEntry();

// A folder of its own under the system's temporary folder, removed at the end of the program.
std::filesystem::path scratch(const std::string& name);

// A free loopback port, as the system hands them out.
int freePort();

// "a...a" keys of 64 hex digits, one per n.
std::string keyFor(int n);

// A request to a server on a loopback port, as the game's client makes it: the key as a bearer
// token, JSON bodies. Code 0 when no answer came (the server is gone).
struct Answer {
    int code = 0;
    nlohmann::json body;
};
Answer call(int port, const std::string& method, const std::string& path, const std::string& key = {},
            const std::string& body = {});

// The body of POST /v1/runs for the run, claiming `score`.
std::string runBody(const FixtureRun& run, int64_t score);

// The run's verdict, asking again while it is checked.
Answer verdict(int port, const std::string& id);

}  // namespace twq::server::test
