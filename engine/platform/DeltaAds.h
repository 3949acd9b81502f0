#pragma once
#include <functional>
#include <string_view>

#include "engine/platform/AdTypes.h"
#include "engine/platform/PlatformService.h"

namespace eng {

// Ad network Delta: one advert object per kind, events through handler members that the game
// assigns. Loading a kind replaces its previous advert. Handlers run on the main thread; clear
// them when their owner goes away.
class DeltaAds : public PlatformService {
public:
    struct Handlers {
        std::function<void()> onLoaded;
        std::function<void(std::string_view error)> onFailedToLoad;
        std::function<void()> onOpening;
        std::function<void()> onClosed;
        std::function<void()> onLeftApplication;
        std::function<void(std::string_view type, double amount)> onRewarded;  // rewarded only
    };

    Handlers interstitial;
    Handlers rewarded;

    Handlers& handlers(AdKind kind) { return kind == AdKind::Interstitial ? interstitial : rewarded; }

    virtual void initialize(std::string_view appId) = 0;
    virtual bool isLoaded(AdKind kind) const = 0;
    virtual void load(AdKind kind, std::string_view unitId) = 0;
    virtual void show(AdKind kind) = 0;
};

}  // namespace eng
