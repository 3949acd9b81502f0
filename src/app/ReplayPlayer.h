#pragma once
#include <iosfwd>
#include <sstream>
#include <string>

#include "engine/backend/InputReplayer.h"
#include "engine/backend/Replay.h"
#include "src/scenario/ScenarioRunner.h"

namespace twq {

class GameApp;

// Plays a replay on an app made from it (GameApp(options, &replay)). A run replay first boots
// to the menu of its mode and starts its run from the recorded start (see RunStart). Then, frame
// by frame, the
// recorded clock and commands before each frame, then its input. Headless it runs every frame
// back to back and checks the end against the recording; in a window it first runs, without
// drawing, up to where the replay says watching starts, then shows the rest at the game's pace.
class ReplayPlayer {
public:
    ReplayPlayer(GameApp& app, const eng::Replay& replay);

    // Every command in the replay is one a recording makes; `error` names the first that is not.
    static bool validate(const eng::Replay& replay, std::string& error);

    // A run replay reaches its menu and starts the run from the recorded start; a whole
    // session's replay needs nothing. Called by the runs below when not yet; false with `error`
    // set when the run cannot start.
    bool start(std::string& error);
    // Why start() failed (the first stepFrame() calls it when nobody did).
    const std::string& startError() const { return startError_; }

    bool done() const;
    // The next frame; once done, the commands given after the last frame, once.
    void stepFrame();

    // Prints the final state dump as the last line; 0 when the end is the recorded one, 1 when
    // the run went another way (what differs goes to err).
    int runHeadless(std::ostream& out, std::ostream& err);
    // Escape or closing the window stops watching; the end stays on screen for three seconds or
    // until a press.
    int runWindow(std::ostream& err);

    // Empty when the state now is the recorded end, else what differs.
    std::string differences();

private:
    void apply(const eng::ReplayEvent& e);

    GameApp& app_;
    const eng::Replay& replay_;
    eng::InputReplayer replayer_;
    // The recording saw the same answers from its commands; nobody needs them twice.
    std::ostringstream quiet_;
    ScenarioRunner runner_;
    bool quit_ = false;
    bool finished_ = false;
    bool started_ = false;
    std::string startError_;
    // A run replay's frames count from the run's first frame.
    uint64_t offset_ = 0;
};

}  // namespace twq
