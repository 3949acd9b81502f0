#pragma once
#include <iosfwd>
#include <string>

#include "engine/input/FrameInput.h"
#include "src/scenario/ScenarioScript.h"

namespace twq {

class GameApp;

// Plays a scenario script against the game, headless: player actions, scripted services, checks
// and state dumps. Exit code: 0 every check held, 1 one failed (or a screenshot asked for
// could not be taken).
class ScenarioRunner {
public:
    ScenarioRunner(GameApp& app, std::ostream& out, std::ostream& err);
    int run(const ScenarioScript& script);
    // Writes a PNG of the first frame drawn at or after this game time while the script runs;
    // a script that ends before it fails.
    void screenshotAt(std::string path, double seconds);

    // The commands that change the game's surroundings rather than play it (network, game
    // services, adverts, the game's pages, stored settings, the seed, messages by name, the
    // built-in player switched on or off): a
    // recording keeps them, and a replay plays them back through apply() and, after each of its
    // frames, afterFrame(), as the runner does after its own.
    static bool changesSurroundings(const std::string& verb);
    // One such command, as in a script; false when it failed.
    bool apply(const ScenarioCommand& c);
    void afterFrame() { applyLinks(); }

private:
    bool execute(const ScenarioCommand& c);  // false: the script ends here
    // Advances one frame with the given input; false when the game quit.
    bool frame(eng::FrameInput in = {});
    bool frames(long n);
    void fail(const ScenarioCommand& c, const std::string& what);
    void dump();
    void applyLinks();

    GameApp& app_;
    std::ostream& out_;
    std::ostream& err_;
    eng::Vec2 pointer_{320, 480};
    bool held_ = false;
    bool dumpEvery_ = false;
    bool quit_ = false;
    int failures_ = 0;
    std::string storeLink_, socialLink_;
    bool storeLinkSet_ = false, socialLinkSet_ = false;
    std::string shotPath_;
    double shotAt_ = 0;
    bool shotPending_ = false;
};

}  // namespace twq
