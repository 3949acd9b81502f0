#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/backend/Replay.h"
#include "engine/prefs/PrefStore.h"
#include "src/daily/DailySeed.h"

namespace twq {

class GameApp;

// Where every run begins: a state that is a function of what a run replay holds, so a run plays
// again alone, in a fresh app, to the same end.
//
// A run starts on the edge of a frame (the menu's tap only asks for it). Then the generator is
// seeded with the run's own seed, and what the menu may have left otherwise (the ball's turn and
// sense, the mode controller's state) is put back to one start; the engine's clocks (frame, game
// and unscaled time, the phase of the physics steps) are kept as they are and written down, so a
// replay sets them and every timer and tween falls on the same sums. The stored settings a run
// reads are the keys of one table.
class RunStart {
public:
    // The rules version: raised whenever a change to the game may change how a run plays, so a
    // kept replay of older rules is told apart. One constant for the whole game.
    static constexpr int kRulesVersion = 5;
    // The rules before the wide screen's own arrangement (5): a replay of them that never turns
    // wide plays the same under these, so it is still played.
    static constexpr int kUprightSameRules = 4;

    // "classic", "tiktok", "inverse", "escape", "mode4"; -1 for a name that is none of them.
    static const char* ModeName(int mode);
    static int ModeFromName(std::string_view name);
    static const char* SpeedName(bool fast) { return fast ? "fast" : "normal"; }

    // Whether a run reads this stored key (the table).
    static bool RunReads(std::string_view key);
    // The stored settings of the table as they stand, for a replay's header.
    static std::vector<std::pair<std::string, eng::PrefValue>> StoredForRun(GameApp& app);
    // Writes a replay's stored settings back into the store (and where the game keeps a copy read
    // at launch), just before its run starts again.
    static void RestoreStored(GameApp& app, const eng::Replay& replay);

    // What the platform's stand-ins and the advert rotation stand at (network, sign-in, every
    // network's adverts, which network is next): a run replay's `set surroundings` line.
    static std::string Surroundings(GameApp& app);
    // Sets them back; false when the text is not what Surroundings writes.
    static bool SetSurroundings(GameApp& app, std::string_view text);
    static bool SurroundingsValid(std::string_view text);

    // A seed for an ordinary run, drawn from the session's generator.
    static uint64_t DrawSeed(GameApp& app);
    // Puts the game in the run's start and starts the run: the same steps live and in a replay.
    // A daily run has its day.
    static void Begin(GameApp& app, uint64_t seed, std::optional<DailySeed::Date> daily = std::nullopt);

    // In a replay: boots and steps quiet frames until the menu can start a run of the replay's
    // mode and speed; false with `error` set when it never can.
    static bool ReachMenu(GameApp& app, const eng::Replay& replay, std::string& error);
};

}  // namespace twq
