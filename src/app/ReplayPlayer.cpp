/*
 * Plays a replay back into a GameApp and tells whether it ends as recorded. A file comes in
 * through open() and a replay in memory through validate(), both by way of a ReplayGate. start()
 * brings a run to its recorded start, stepFrame() gives each frame's events to apply() and its
 * input to the app, and differences() compares the end; runHeadless() and runWindow() drive these
 * steps. The player only refers to the app, the replay and the reader, so they must outlive it.
 */
#include "src/app/ReplayPlayer.h"

#include <ostream>

#include "engine/log/Log.h"
#include "engine/log/Printable.h"
#include "engine/platform/ScriptedClock.h"
#include "engine/platform/Services.h"
#include "src/app/GameApp.h"
#include "src/app/RunRecording.h"
#include "src/app/RunStart.h"
#include "src/scenario/ScenarioScript.h"
#include "src/scenario/StateDump.h"

namespace twq {

// runner_ writes to quiet_, so quiet_ must stay declared before it in the class: members are built
// in the order of declaration.
ReplayPlayer::ReplayPlayer(GameApp& app, const eng::Replay& replay, ReplayGate::Origin origin)
    : app_(app), replay_(replay), gate_(origin), replayer_(replay), runner_(app, quiet_, quiet_) {
    // The lambda captures this, so it may be called only while the player exists.
    app_.setReplayClipboard([this] { return replayer_.nextClipboardAnswer(); });
}

// The reader is kept here as well as given to replayer_, because differences() also reports an
// error met while the file played.
ReplayPlayer::ReplayPlayer(GameApp& app, const eng::Replay& replay, eng::ReplayReader& events, ReplayGate::Origin origin)
    : app_(app), replay_(replay), gate_(origin), reader_(&events), replayer_(replay, events), runner_(app, quiet_, quiet_) {
    app_.setReplayClipboard([this] { return replayer_.nextClipboardAnswer(); });
}

bool ReplayPlayer::validate(const eng::Replay& replay, std::string& error, ReplayGate::Origin origin) {
    return ReplayGate(origin).whole(replay, error);
}

std::unique_ptr<eng::ReplayReader> ReplayPlayer::open(const std::filesystem::path& file, eng::Replay& replay, std::string& error,
                                                      ReplayGate::Origin origin) {
    auto reader = eng::ReplayReader::open(file, error);
    if (!reader) return nullptr;
    ReplayGate gate(origin);
    // The events pass through the same gate that is asked for the header next, so turnedWide_ is
    // settled by then.
    auto header = reader->check(TWIRQS_VERSION, error,
                                [&](const eng::ReplayEvent& e, std::string& why) { return gate.event(e, why); });
    if (!header || !gate.header(*header, error)) return nullptr;
    // Written only once everything has passed; after a refusal the caller's replay is as it was.
    replay = std::move(*header);
    return reader;
}

bool ReplayPlayer::start(std::string& error) {
    if (started_) return true;
    // Set before anything can fail, so a start is tried once. A call after a failed one returns
    // true, and quit_ is what keeps done() true from then on.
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
    // The engine now counts on from the recorded frame, so the same number turns its count into
    // the run's: with a start at 500, engine frame 512 is replay frame 12.
    offset_ = s.frame;
    RunStart::Begin(app_, replay_.seed, DailySeed::parse(replay_.daily));
    return true;
}

bool ReplayPlayer::done() const { return quit_ || replayer_.finished(app_.engine().frameCount() - offset_); }

void ReplayPlayer::apply(const eng::ReplayEvent& e) {
    if (e.kind == eng::ReplayEvent::Kind::Clock) {
        if (auto* clock = app_.engine().services().standIns().clock) clock->set(e.utc);
        return;
    }
    if (e.kind == eng::ReplayEvent::Kind::Screen) {
        const float* s = e.screen;
        // The six numbers come in the order RunRecording::runStarting fills them: window width and
        // height, then the top, right, bottom and left insets.
        app_.setScreen(eng::ScreenShape::of(s[0], s[1], s[2], s[3], s[4], s[5]), false);
        return;
    }
    // The gate has let it through before playing; asked again, as a file is read again to play.
    std::string why;
    if (!gate_.event(e, why)) return;
    auto script = ScenarioScript::parse(e.text, why);
    // The script reader has checked every value a command takes, so it cannot stumble here.
    if (script && script->commands().size() == 1) runner_.apply(script->commands()[0]);
}

void ReplayPlayer::stepFrame() {
    if (!started_ && !start(startError_)) return;
    if (done()) {
        // The events after the last frame are applied once, guarded by finished_. After a quit
        // they are left out.
        if (!finished_ && !quit_) replayer_.finish([this](const eng::ReplayEvent& e) { apply(e); });
        finished_ = true;
        return;
    }
    // The frame's events go through apply() inside this call, so clock and screen are already set
    // when step() runs the frame.
    eng::FrameInput in = replayer_.beginFrame(app_.engine().frameCount() - offset_,
                                              [this](const eng::ReplayEvent& e) { apply(e); });
    app_.step(in);
    runner_.afterFrame();
    if (app_.engine().quitRequested()) quit_ = true;
}

std::string ReplayPlayer::differences() {
    nlohmann::json now = RunRecording::check(app_, replay_.isRun());
    std::string out;
    for (auto it = replay_.check.begin(); it != replay_.check.end(); ++it) {
        auto here = now.find(it.key());
        // dump() throws on text that is not valid UTF-8 unless told to replace it; the true keeps
        // the message in plain ASCII.
        auto text = [](const nlohmann::json& v) { return v.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace); };
        std::string played = here == now.end() ? "nothing" : text(*here);
        // Values are compared as JSON, where 90 equals 90.0. A recorded score of 12 against 15
        // gives "score 12 recorded, 15 played".
        if (here == now.end() || *here != it.value())
            out += (out.empty() ? "" : ", ") + eng::printable(it.key()) + " " + text(it.value()) + " recorded, " + played +
                   " played";
    }
    if (reader_ && !reader_->playError().empty()) out += (out.empty() ? "" : ", ") + reader_->playError();
    return out;
}

int ReplayPlayer::runHeadless(std::ostream& out, std::ostream& err) {
    std::string why;
    if (!start(why)) {
        err << "twirqs: the replay cannot start: " << why << "\n";
        // 2 means the run never started, which sets it apart from the 1 of a run that ended
        // differently.
        return 2;
    }
    while (!done()) stepFrame();
    stepFrame();  // what came after the last frame
    std::string diff = differences();
    out << StateDump::build(app_.engine()).dump() << "\n";
    // The state is printed whether or not the end matches, and flushed so that it comes before the
    // message on err.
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
    // The window's own input only decides whether watching goes on; the game gets its input from
    // the replay, inside stepFrame().
    int code = app_.runWindow([&](const eng::FrameInput& in) {
        if (in.quit) return false;
        if (!done()) {
            if (in.backKey) return false;
            stepFrame();
            return true;
        }
        if (!reported) {
            reported = true;
            // done() is true here, so this call plays no frame but applies the last events, which
            // differences() must see.
            stepFrame();
            std::string diff = differences();
            // A difference is only reported here; the exit code is the one the app's window
            // returns.
            if (!diff.empty()) err << "twirqs: the replay went another way: " << diff << "\n";
            eng::log().info("The replay has ended.");
        }
        // The frame that reports the end counts as the first, so without a press this is true 179
        // times and false on the 180th.
        return ++lingered < kLingerFrames && !(in.backKey || in.pointerDown || in.pressKey);
    });
    return code;
}

}  // namespace twq
