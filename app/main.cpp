// The command line of the game: play in a window, or run headless for scripts, screenshots and
// timing; record and play back replays; write the game's icon.
#include <cstdio>
#include <iostream>

#include "engine/backend/PngWriter.h"
#include "engine/backend/Replay.h"
#include "engine/backend/ReplayLink.h"
#include "engine/log/Log.h"
#include "engine/log/Printable.h"
#include "src/app/AppOptions.h"
#include "src/app/GameApp.h"
#include "src/app/ReplayPlayer.h"
#include "src/app/ScenarioRunner.h"
#include "src/art/AppIcon.h"
#include "src/config/GameConfig.h"
#include "src/daily/DailySeed.h"
#include "src/scenario/ScenarioScript.h"
#include "src/share/RunPath.h"

namespace {

int writeIcon(const twq::AppOptions& options) {
    auto dataDir = options.gameDataDir.empty() ? twq::GameApp::defaultGameDataDir() : std::filesystem::path(options.gameDataDir);
    GameConfig config = GameConfig::Load(dataDir);
    int n = options.iconSize;
    std::vector<uint8_t> rgba = art::renderAppIcon(n, config.DefaultPalette());
    if (!eng::PngWriter::write(options.icon, rgba.data(), n, n, size_t(n) * 4)) {
        std::fprintf(stderr, "twirqs: cannot write %s\n", options.icon.c_str());
        return 1;
    }
    return 0;
}

// The share card of the last run played, when asked for; `code` stays unless it cannot be written.
int writeShareCard(const twq::AppOptions& options, int code) {
    if (options.shareCard.empty()) return code;
    if (!RunPath::instance || !RunPath::instance->Card().save(options.shareCard, options.font)) {
        std::fprintf(stderr, "twirqs: cannot write the share card %s\n", options.shareCard.c_str());
        return code == 0 ? 1 : code;
    }
    return code;
}

// The link of a kept run replay, checked as it would be when played.
int printShareLink(const twq::AppOptions& options) {
    std::string error;
    auto replay = eng::Replay::load(options.shareLink, TWIRQS_VERSION, error);
    if (replay && !replay->isRun()) error = "only a run's replay (a kept best run, a daily entry) makes a link";
    if (replay && replay->autoplay) error = "the built-in player played this run: it is not yours to share";
    if (replay && error.empty() && !twq::ReplayPlayer::validate(*replay, error)) {}
    if (!replay || !error.empty()) {
        std::fprintf(stderr, "twirqs: no link for %s: %s\n", eng::printable(options.shareLink, 200).c_str(), error.c_str());
        return 2;
    }
    std::printf("#run=%s\n", eng::ReplayLink::pack(*replay).c_str());
    return 0;
}

// A shared run's link ("...#run=PACKED"): a replay from outside like any file, through the same gate.
int playLink(const twq::AppOptions& options) {
    std::string error;
    auto replay = eng::ReplayLink::unpack(options.replay, TWIRQS_VERSION, error);
    if (replay && !twq::ReplayPlayer::validate(*replay, error)) replay.reset();
    if (!replay) {
        std::fprintf(stderr, "twirqs: cannot play the link: %s\n", error.c_str());
        return 2;
    }
    if (!options.headless) eng::log().echoToStderr(true);
    twq::GameApp app(options, &*replay);
    twq::ReplayPlayer player(app, *replay);
    int code = options.headless ? player.runHeadless(std::cout, std::cerr) : player.runWindow(std::cerr);
    return writeShareCard(options, code);
}

int playReplay(const twq::AppOptions& options) {
    if (eng::ReplayLink::isLink(options.replay)) return playLink(options);
    std::string error;
    eng::Replay replay;
    auto origin = options.scriptCommands ? twq::ReplayGate::Origin::ScriptRecording : twq::ReplayGate::Origin::Outside;
    // Checked whole before a frame plays, and read as it plays: what it costs does not grow with it.
    auto reader = twq::ReplayPlayer::open(options.replay, replay, error, origin);
    if (!reader) {
        std::fprintf(stderr, "twirqs: cannot play %s: %s\n", eng::printable(options.replay, 200).c_str(), error.c_str());
        return 2;
    }
    if (!options.headless) eng::log().echoToStderr(true);
    twq::GameApp app(options, &replay);
    twq::ReplayPlayer player(app, replay, *reader, origin);
    int code = options.headless ? player.runHeadless(std::cout, std::cerr) : player.runWindow(std::cerr);
    return writeShareCard(options, code);
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = twq::AppOptions::parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "twirqs: %s\n%s", error.c_str(), twq::AppOptions::usage());
        return 2;
    }
#ifdef __EMSCRIPTEN__
    // The node build has no threads: stored settings and replays are written between frames.
    options->mainThreadSaves = true;
#endif
    if (options->help) {
        std::fputs(twq::AppOptions::usage(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("twirqs %s\n", TWIRQS_VERSION);
        return 0;
    }
    if (!options->dailySeed.empty()) {
        auto date = twq::DailySeed::parse(options->dailySeed);
        std::printf("%llu\n", static_cast<unsigned long long>(twq::DailySeed::forDate(*date)));
        return 0;
    }
    if (!options->icon.empty()) return writeIcon(*options);
    if (!options->shareLink.empty()) return printShareLink(*options);
    if (!options->replay.empty()) return playReplay(*options);

    if (!options->script.empty()) {
        auto script = twq::ScenarioScript::load(options->script, error);
        if (!script) {
            std::fprintf(stderr, "%s: %s\n", options->script.c_str(), error.c_str());
            return 2;
        }
        twq::GameApp app(*options);
        twq::ScenarioRunner runner(app, std::cout, std::cerr);
        if (!options->screenshot.empty()) runner.screenshotAt(options->screenshot, options->screenshotAt);
        int code = writeShareCard(*options, runner.run(*script));
        std::cout.flush();
        return app.finishRecording(code);
    }

    // Outside scripts the log also goes to standard error.
    eng::log().echoToStderr(true);
    twq::GameApp app(*options);
    int code = 0;
    if (!options->screenshot.empty()) code = app.runScreenshot(options->screenshot, options->screenshotAt);
    else if (options->headless) code = app.runHeadless(options->frames);
    else code = app.runWindow();
    std::fflush(stdout);
    return app.finishRecording(code);
}
