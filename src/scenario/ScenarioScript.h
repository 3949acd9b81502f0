#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace twq {

// One line of a scenario script, split into its words. A quoted JSON value stays one word.
struct ScenarioCommand {
    int line = 0;
    std::string verb;
    std::vector<std::string> args;
    std::string rest;  // the text after the verb, for values that hold spaces
};

// A scenario script: plain text, one command a line, '#' starts a comment.
class ScenarioScript {
public:
    // Reads and checks the script; on a fault, `error` tells the line and what is wrong.
    static std::optional<ScenarioScript> parse(const std::string& text, std::string& error);
    static std::optional<ScenarioScript> load(const std::string& path, std::string& error);

    const std::vector<ScenarioCommand>& commands() const { return commands_; }

    // The verbs that change the game's surroundings rather than play it (network, game services,
    // adverts, the game's pages, stored settings, the seed, messages by name, who plays: the
    // built-in player's taps are in the frames, but not whose they were): a recording keeps them
    // as commands (see ScenarioRunner).
    static bool changesSurroundings(const std::string& verb);

    // Numbers as a script writes them. A number is taken only when the whole word is one and
    // it fits: no fraction where a whole number belongs, nothing beyond the range, no infinity.
    static bool wholeNumber(const std::string& word, long long lo, long long hi, long long& out);
    static bool seedNumber(const std::string& word, unsigned long long& out);
    static bool realNumber(const std::string& word, double lo, double hi, double& out);

    // The ranges the runner accepts.
    static constexpr long long kMaxFrames = 100'000'000;  // about 19 days of frames
    static constexpr double kMaxSeconds = 1'000'000;      // a wait or an until's limit
    static constexpr double kMaxCoordinate = 1'000'000;   // a pointer position
    static constexpr long long kMaxClock = 1LL << 40;     // seconds of the wall clock
    static constexpr size_t kMaxScriptBytes = 64u << 20;  // a longer file is refused unread

private:
    std::vector<ScenarioCommand> commands_;
};

}  // namespace twq
