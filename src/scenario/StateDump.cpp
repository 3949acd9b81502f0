/*
 * Takes a snapshot of the running game as one JSON object. build fills it section by section: the
 * clock straight from the engine, the game's parts through GameStateDump, and the settings, sound,
 * platform, screen and log from the engine's own services. The keys are what the dotted paths of a
 * script name, so renaming one makes the checks on it fail as absent.
 */
#include "src/scenario/StateDump.h"
#include "src/track/RunTracks.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/platform/Services.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/InterfaceDump.h"
#include "src/daily/DailyRun.h"
#include "src/game/GameController.h"
#include "src/player/PlayerData.h"
#include "src/scenario/GameStateDump.h"

namespace twq {

using nlohmann::json;

// Reads four floats, so the pointer must lead to at least that many.
json StateDump::color(const float* c) { return json::array({c[0], c[1], c[2], c[3]}); }

namespace {

json prefsJson(eng::PrefStore& prefs) {
    // Starts as an object, so that an empty store gives {} and not null.
    json out = json::object();
    for (auto& [key, value] : prefs.entries()) {
        // An entry that is no int is taken as a string; std::get would throw on another type.
        if (auto* i = std::get_if<int>(&value)) out[key] = *i;
        else out[key] = std::get<std::string>(value);
    }
    return out;
}

json audioJson(eng::Mixer& mixer) {
    json effects = json::array();
    for (int i = 0; i < mixer.effectCount(); ++i) {
        const eng::AudioChannel* ch = mixer.effect(i);
        // A channel without a clip is still listed, with an empty name, so the place in the array
        // stays equal to the channel's index.
        effects.push_back(
            {{"clip", ch->clip() ? ch->clip()->name : std::string()}, {"volume", ch->volume()}, {"playing", ch->isPlaying()}});
    }
    const auto& m = mixer.music();
    json music = {{"playing", m.isPlaying()}, {"paused", m.isPaused()}, {"pitch", m.pitch()}, {"volume", m.volume()}};
    return {{"effects", effects}, {"music", music}};
}

}  // namespace

json StateDump::build(eng::Engine& e) {
    json s;
    s["frame"] = e.frameCount();
    s["time"] = e.time();
    s["unscaledTime"] = e.unscaledTime();
    s["timeScale"] = e.timeScale();
    s["game"] = GameStateDump::game(e);
    s["player"] = GameStateDump::player();
    s["level"] = GameStateDump::level();
    s["rings"] = GameStateDump::rings();
    s["ball"] = GameStateDump::ball();
    s["ui"] = GameStateDump::ui(e);
    s["carousel"] = GameStateDump::carousel();
    s["themes"] = GameStateDump::themes();
    s["dayNight"] = GameStateDump::dayNight();
    s["camera"] = GameStateDump::camera(e);
    s["tutorial"] = GameStateDump::tutorial();
    s["gift"] = GameStateDump::gift();
    // Without an instance the key stays and holds null; a path below it, such as daily.x, then
    // counts as absent.
    s["daily"] = DailyRun::instance ? DailyRun::instance->Dump() : nlohmann::json(nullptr);
    s["track"] = twq::RunTracks::instance ? twq::RunTracks::instance->dump() : nlohmann::json(nullptr);
    s["prefs"] = prefsJson(e.prefs());
    s["audio"] = audioJson(e.audio());
    s["platform"] = e.services().stateJson();
    // Added after the services' object is stored, since that assignment replaces the whole section
    // and would wipe fields set earlier.
    s["platform"]["targetFrameRate"] = e.targetFrameRate();
    s["platform"]["screenNeverSleeps"] = e.screenNeverSleeps();
    const eng::ScreenShape& screen = e.screen();
    auto n = [](float v) { return eng::InterfaceDump::number(v); };
    // The library makes an object of a list whose items are all pairs starting with a string, and
    // an array of other lists. So "window" is an array, and screen.window.0 is the width.
    s["screen"] = {{"window", {n(screen.windowWidth), n(screen.windowHeight)}},
                   {"insets", {n(screen.insetTop), n(screen.insetRight), n(screen.insetBottom), n(screen.insetLeft)}},
                   {"scale", n(screen.scale)},
                   {"view", {n(screen.x), n(screen.y), n(screen.width), n(screen.height)}},
                   {"safe", {n(screen.safeX), n(screen.safeY), n(screen.safeWidth), n(screen.safeHeight)}},
                   {"worldZoom", n(screen.worldZoom())}};
    // At most the last 200 lines go in, which bounds the dump in a long run; with none, the
    // section is an empty array.
    json log = json::array();
    for (auto& line : eng::log().lastLines(200)) log.push_back(line);
    s["log"] = log;
    return s;
}

}  // namespace twq
