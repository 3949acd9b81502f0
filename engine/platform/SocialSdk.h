#pragma once
#include <functional>

#include "engine/platform/PlatformService.h"

namespace eng {

// The social SDK, used only at start-up: initialisation and the app-activation report.
class SocialSdk : public PlatformService {
public:
    using InitDone = std::function<void()>;
    // Called with false when the SDK covers the game with its own screen, true when it is back.
    using GameShown = std::function<void(bool shown)>;

    virtual bool isInitialized() const = 0;
    // done runs on a later frame, whether or not initialisation worked (ask isInitialized).
    virtual void init(InitDone done, GameShown gameShown) = 0;
    virtual void activateApp() = 0;
};

}  // namespace eng
