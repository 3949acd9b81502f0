#include "src/app/ReplayPlayer.h"

#include <ostream>

#include "engine/log/Log.h"
#include "engine/platform/ScriptedClock.h"
#include "engine/platform/Services.h"
#include "src/app/GameApp.h"
#include "src/app/RunRecording.h"
#include "src/app/RunStart.h"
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

bool ReplayPlayer::start(std::string& error) {
    if (started_) return true;
    started_ = true;
    if (!replay_.isRun()) return true;
    if (!RunStart::ReachMenu(app_, replay_, error)) {
        quit_ = true;
        return false;
    }
    RunStart::RestoreStored(app_, replay_);
    if (!RunStart::SetSurroundings(app_, replay_.setting("surroundings"))) {
        error = "the run's surroundings line is missing or not one this game writes";
        quit_ = true;
        return false;
    }
    const eng::ReplayStart& s = *replay_.start;
    app_.engine().setClocks({s.frame, s.time, s.unscaledTime, s.fixedPhase});
    offset_ = s.frame;
    // The clock as the run's first frame read it, already for its start.
    for (const eng::ReplayEvent& e : replay_.events) {
        if (e.frame > 0) break;
        if (e.kind == eng::ReplayEvent::Kind::Clock) apply(e);
    }
    RunStart::Begin(app_, replay_.seed);
    return true;
}

bool ReplayPlayer::done() const { return quit_ || replayer_.finished(app_.engine().frameCount() - offset_); }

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
    if (!started_ && !start(startError_)) return;
    if (done()) {
        if (!finished_ && !quit_) replayer_.finish([this](const eng::ReplayEvent& e) { apply(e); });
        finished_ = true;
        return;
    }
    eng::FrameInput in =
        replayer_.beginFrame(app_.engine().frameCount() - offset_, [this](const eng::ReplayEvent& e) { apply(e); });
    app_.step(in);
    runner_.afterFrame();
    if (app_.engine().quitRequested()) quit_ = true;
}

std::string ReplayPlayer::differences() {
    nlohmann::json now = RunRecording::check(app_, replay_.isRun());
    std::string out;
    for (auto it = replay_.check.begin(); it != replay_.check.end(); ++it) {
        auto here = now.find(it.key());
        std::string played = here == now.end() ? "nothing" : here->dump();
        if (here == now.end() || *here != it.value())
            out += (out.empty() ? "" : ", ") + it.key() + " " + it.value().dump() + " recorded, " + played + " played";
    }
    return out;
}

int ReplayPlayer::runHeadless(std::ostream& out, std::ostream& err) {
    std::string why;
    if (!start(why)) {
        err << "twirqs: the replay cannot start: " << why << "\n";
        return 2;
    }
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
    std::string why;
    if (!start(why)) {
        err << "twirqs: the replay cannot start: " << why << "\n";
        return 2;
    }
    uint64_t from = replay_.watchFrom.value_or(0);
    if (from > 0) eng::log().info("Replay: running the " + std::to_string(from) + " frames before the run");
    while (!done() && app_.engine().frameCount() < from) stepFrame();
    bool reported = false;
    int lingered = 0;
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
        return ++lingered < kLingerFrames && !(in.backKey || in.pointerDown || in.pressKey);
    });
    return code;
}

}  // namespace twq
