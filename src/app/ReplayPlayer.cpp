/*
 * Drives the app from stored events instead of live input. stepFrame() asks the replayer for the
 * coming frame's input, and the replayer first hands the clock and command events due by then to
 * apply(), so they take effect before the app steps. Once done() is true, one more stepFrame()
 * delivers the trailing events, and only then does differences() compare the app's state with the
 * recorded check. The headless and window runs both keep this order.
 */
#include "src/app/ReplayPlayer.h"

#include <ostream>

#include "engine/log/Log.h"
#include "engine/platform/ScriptedClock.h"
#include "engine/platform/Services.h"
#include "src/app/GameApp.h"
#include "src/app/RunRecording.h"
#include "src/scenario/ScenarioScript.h"
#include "src/scenario/StateDump.h"

namespace twq {

namespace {

// The end stays on screen this long (or until a press) before the window closes.
constexpr int kLingerFrames = 180;

// The one command of a `cmd` line, or nothing when it is not one a recording makes.
std::optional<ScenarioCommand> commandOf(const std::string& text, std::string& error) {
    auto script = ScenarioScript::parse(text, error);
    if (!script) return std::nullopt;
    if (script->commands().size() != 1 || !ScenarioRunner::changesSurroundings(script->commands()[0].verb)) {
        error = "'" + text + "' is not a command a replay plays";
        return std::nullopt;
    }
    return script->commands()[0];
}

}  // namespace

// The replay is held by reference and must outlive the player. The app keeps a callback into this
// object, so it must not ask for a clipboard answer once the player is gone.
ReplayPlayer::ReplayPlayer(GameApp& app, const eng::Replay& replay)
    : app_(app), replay_(replay), replayer_(replay), runner_(app, quiet_, quiet_) {
    app_.setReplayClipboard([this] { return replayer_.nextClipboardAnswer(); });
}

bool ReplayPlayer::validate(const eng::Replay& replay, std::string& error) {
    for (const eng::ReplayEvent& e : replay.events) {
        if (e.kind != eng::ReplayEvent::Kind::Command) continue;
        std::string why;
        if (!commandOf(e.text, why)) {
            error = "frame " + std::to_string(e.frame) + ": " + why;
            return false;
        }
    }
    return true;
}

bool ReplayPlayer::done() const { return quit_ || replayer_.finished(app_.engine().frameCount()); }

void ReplayPlayer::apply(const eng::ReplayEvent& e) {
    if (e.kind == eng::ReplayEvent::Kind::Clock) {
        if (auto* clock = app_.engine().services().standIns().clock) clock->set(e.utc);
        return;
    }
    std::string why;
    auto c = commandOf(e.text, why);
    if (!c) return;  // validate() has turned such a replay away
    // The script reader has checked every value a command takes, so it cannot stumble here.
    runner_.apply(*c);
}

void ReplayPlayer::stepFrame() {
    if (done()) {
        // finished_ lets the trailing events through once, however often this is called; a game
        // that has quit gets none of them.
        if (!finished_ && !quit_) replayer_.finish([this](const eng::ReplayEvent& e) { apply(e); });
        finished_ = true;
        return;
    }
    eng::FrameInput in = replayer_.beginFrame(app_.engine().frameCount(), [this](const eng::ReplayEvent& e) { apply(e); });
    app_.step(in);
    runner_.afterFrame();
    if (app_.engine().quitRequested()) quit_ = true;
}

std::string ReplayPlayer::differences() {
    nlohmann::json now = RunRecording::check(app_);
    std::string out;
    // Goes through the recorded keys only: a key found just in the present state is ignored, and
    // an empty check passes. A recorded score of 12 against 9 gives "score 12 recorded, 9 played".
    for (auto it = replay_.check.begin(); it != replay_.check.end(); ++it) {
        auto here = now.find(it.key());
        std::string played = here == now.end() ? "nothing" : here->dump();
        if (here == now.end() || *here != it.value())
            out += (out.empty() ? "" : ", ") + it.key() + " " + it.value().dump() + " recorded, " + played + " played";
    }
    return out;
}

int ReplayPlayer::runHeadless(std::ostream& out, std::ostream& err) {
    while (!done()) stepFrame();
    stepFrame();  // what came after the last frame
    std::string diff = differences();
    out << StateDump::build(app_).dump() << "\n";
    out.flush();
    if (!diff.empty()) {
        err << "twirqs: the replay went another way: " << diff << "\n";
        return 1;
    }
    return 0;
}

int ReplayPlayer::runWindow(std::ostream& err) {
    uint64_t from = replay_.watchFrom.value_or(0);
    if (from > 0) eng::log().info("Replay: running the " + std::to_string(from) + " frames before the run");
    while (!done() && app_.engine().frameCount() < from) stepFrame();
    bool reported = false;
    int lingered = 0;
    // The window's input can only stop the show; what the game gets comes from the recording. A
    // difference is reported but leaves the exit code alone, unlike in runHeadless().
    int code = app_.runWindow([&](const eng::FrameInput& in) {
        if (in.quit) return false;
        if (!done()) {
            if (in.backKey) return false;
            stepFrame();
            return true;
        }
        if (!reported) {
            reported = true;
            stepFrame();
            std::string diff = differences();
            if (!diff.empty()) err << "twirqs: the replay went another way: " << diff << "\n";
            eng::log().info("The replay has ended.");
        }
        // The call that reports the end counts as the first, so the 180th returns false.
        return ++lingered < kLingerFrames && !(in.backKey || in.pointerDown || in.pressKey);
    });
    return code;
}

}  // namespace twq
