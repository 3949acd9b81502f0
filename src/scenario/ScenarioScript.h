#pragma once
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

private:
    std::vector<ScenarioCommand> commands_;
};

}  // namespace twq
