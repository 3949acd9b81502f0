// The command line of the game: play in a window, or run headless for scripts, screenshots and
// timing.
#include <cstdio>
#include <iostream>

#include "engine/log/Log.h"
#include "src/app/AppOptions.h"
#include "src/app/GameApp.h"
#include "src/scenario/ScenarioRunner.h"
#include "src/scenario/ScenarioScript.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = twq::AppOptions::parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "twirqs: %s\n%s", error.c_str(), twq::AppOptions::usage());
        return 2;
    }
    if (options->help) {
        std::fputs(twq::AppOptions::usage(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("twirqs %s\n", TWIRQS_VERSION);
        return 0;
    }

    if (!options->script.empty()) {
        auto script = twq::ScenarioScript::load(options->script, error);
        if (!script) {
            std::fprintf(stderr, "%s: %s\n", options->script.c_str(), error.c_str());
            return 2;
        }
        twq::GameApp app(*options);
        twq::ScenarioRunner runner(app, std::cout, std::cerr);
        if (!options->screenshot.empty()) runner.screenshotAt(options->screenshot, options->screenshotAt);
        return runner.run(*script);
    }

    // Outside scripts the log also goes to standard error.
    eng::log().echoToStderr(true);
    twq::GameApp app(*options);
    if (!options->screenshot.empty()) return app.runScreenshot(options->screenshot, options->screenshotAt);
    if (options->headless) return app.runHeadless(options->frames);
    return app.runWindow();
}
