#pragma once
#include <functional>
#include <string_view>

#include "engine/platform/AdTypes.h"
#include "engine/platform/PlatformService.h"

namespace eng {

// Ad network Charlie: set up by the platform's own settings and loading by itself, so the game
// only asks whether a placement is ready and shows it, optionally with a result handler.
class CharlieAds : public PlatformService {
public:
    enum class ShowResult { Finished, Skipped, Failed };
    using ResultHandler = std::function<void(ShowResult result)>;

    // The empty placement is the default one.
    static constexpr std::string_view kDefaultPlacement = "";

    virtual bool isInitialized() const = 0;
    virtual bool isReady(std::string_view placement = kDefaultPlacement) const = 0;
    // A show that cannot happen reports Failed to the handler.
    virtual void show(std::string_view placement = kDefaultPlacement, ResultHandler onResult = {}) = 0;
};

}  // namespace eng
