#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "server/BoardName.h"

namespace twq::server {

// The proof of a score: plays a submitted replay headless through the game's own simulation
// (twq::GameApp + twq::ReplayPlayer, as `twirqs --headless --replay` does) and accepts the score
// only if the replay is whole, from this version of the rules, holds nothing a player's game
// would not record, stays within what the board allows, reaches its recorded end, and ends a run
// of the board's mode and speed with exactly the claimed score. Anything else is refused with a
// reason a player can read.
//
// The simulation keeps state in a few statics, so one process plays one replay at a time; the
// server runs each check in a child process of its own (CheckPool), which also bounds its time
// and memory.
class RunVerifier {
public:
    struct Limits {
        uint64_t maxFrames = 60ull * 60 * 60;   // the longest replay a board takes
        int64_t budgetMs = 10000;               // wall time for one check
        int64_t dailyGraceMs = 10 * 60 * 1000;  // a daily board takes runs this long after its day
        size_t maxBytes = 1u << 20;
    };
    struct Verdict {
        bool accepted = false;
        int64_t score = 0;
        std::string reason;  // why not, when refused
        uint64_t frames = 0;
        // False when the server, not the run, failed (no check could start): the run stays
        // checking and is tried again.
        bool decided = true;
    };

    RunVerifier(std::filesystem::path gameDataDir, Limits limits);

    // `nowMs`: when the run was submitted, for the daily boards' days.
    Verdict check(const BoardName& board, int64_t claimedScore, const std::string& replayText, int64_t nowMs) const;

    // The rules version this server checks against.
    static std::string rulesVersion();

private:
    std::filesystem::path gameDataDir_;
    Limits limits_;
};

}  // namespace twq::server
