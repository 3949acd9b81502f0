/*
 * Sets up the app in awake (frame rate, screen, dependency check), then in start may sign the
 * player in and schedules the change to the main scene. Neither step waits for the dependency
 * answer, which is only logged when it is bad.
 */
#include "src/startup/Initializer.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/platform/Services.h"
#include "src/player/StoredKeys.h"

const eng::CallTable* Initializer::calls() const {
    static const eng::CallTable table{
        eng::call<&Initializer::LoadScene>("LoadScene"),
        eng::call<&Initializer::PlayGamesAuthenticate>("PlayGamesAuthenticate"),
    };
    return &table;
}

void Initializer::awake() {
    auto& e = eng::engine();
    e.setTargetFrameRate(kFrameRate);
    e.setScreenNeverSleeps(true);
    // The answer may come on another thread: it only writes to the log.
    eng::engine().services().appPlatform().checkAndFixDependencies([](eng::DependencyStatus status) {
        if (status != eng::DependencyStatus::Available)
            eng::log().error("Could not resolve all dependencies: " + std::string(eng::dependencyStatusName(status)));
    });
}

void Initializer::start() {
    auto& services = eng::engine().services();
    // Sign-in needs both a network and a stored value of 0, and activate comes before the request.
    if (services.network().isReachable() && StoredKeys::ReadInt(StoredKeys::VantorSign) == 0) {
        services.gameServices().activate();
        PlayGamesAuthenticate();
    }
    // Scheduled whether or not sign-in was tried; its result only reaches the log, so a refusal
    // does not hold up the main scene.
    invoke("LoadScene", kMainSceneDelay);
}

void Initializer::PlayGamesAuthenticate() {
    eng::engine().services().gameServices().authenticate(
        [](bool ok) { eng::log().info(ok ? "Vantor SignIn Successfully" : "Error In Vantor SignIn"); });
}

void Initializer::LoadScene() { eng::engine().scenes().load(kMainSceneIndex, eng::LoadMode::Single); }
