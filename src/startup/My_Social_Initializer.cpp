/*
 * Activates the social SDK at once if it is already initialised; otherwise initialises it and
 * activates it from the callback, which checks again because initialisation can fail.
 */
#include "src/startup/My_Social_Initializer.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/platform/Services.h"

void My_Social_Initializer::awake() {
    auto& social = eng::engine().services().social();
    if (social.isInitialized()) {
        social.activateApp();
        return;
    }
    social.init(
        [] {
            auto& sdk = eng::engine().services().social();
            if (sdk.isInitialized()) sdk.activateApp();
            else eng::log().warning("Failed to Initialize the Social SDK");
        },
        [](bool) {});
}
