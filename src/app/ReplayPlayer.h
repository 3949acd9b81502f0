#pragma once
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <sstream>
#include <string>

#include "engine/backend/InputReplayer.h"
#include "engine/backend/Replay.h"
#include "engine/backend/ReplayReader.h"
#include "src/app/ReplayGate.h"
#include "src/app/ScenarioRunner.h"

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
    // Frames the end of a watched replay stays on screen, unless a press ends it sooner.
    static constexpr int kLingerFrames = 180;

    // A replay in memory, its events with it; it has passed validate().
    ReplayPlayer(GameApp& app, const eng::Replay& replay, ReplayGate::Origin origin = ReplayGate::Origin::Outside);
    // A replay file read as it plays (see open()): `replay` is its header and end.
    ReplayPlayer(GameApp& app, const eng::Replay& replay, eng::ReplayReader& events,
                 ReplayGate::Origin origin = ReplayGate::Origin::Outside);

    // The one check a replay in memory passes before it plays (ReplayGate): false with `error`
    // naming the first thing it may not hold.
    static bool validate(const eng::Replay& replay, std::string& error, ReplayGate::Origin origin = ReplayGate::Origin::Outside);
    // Opens and checks a replay file as a stream, through the same gate, whatever its size: the
    // reader to play from and, in `replay`, its header and end; null with `error`.
    static std::unique_ptr<eng::ReplayReader> open(const std::filesystem::path& file, eng::Replay& replay, std::string& error,
                                                   ReplayGate::Origin origin = ReplayGate::Origin::Outside);

    // A run replay reaches its menu and starts the run from the recorded start; a whole
    // session's replay needs nothing. Called by the runs below when not yet; false with `error`
    // set when the run cannot start.
    bool start(std::string& error);
    // Why start() failed (the first stepFrame() calls it when nobody did).
    const std::string& startError() const { return startError_; }

    bool done() const;
    // The replay's frame from which it is worth watching (what comes before runs undrawn).
    uint64_t replayWatchFrom() const { return replay_.watchFrom.value_or(0); }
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
    ReplayGate gate_;
    eng::ReplayReader* reader_ = nullptr;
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
