#pragma once
#include <string>
#include <utility>

#include "engine/core/Component.h"

// Network Delta, used for interstitials only. Its SDK keeps one advert object per kind and
// reports through handlers, none of which changes the game.
class Delta_Controller : public eng::ComponentOf<Delta_Controller> {
public:
    // Settings (data/game.json); the SDK takes the app id as the adapter comes into play.
    std::string appId = "delta-app-desktop";
    std::string interstitialUnitId = "delta-interstitial-desktop";

    Delta_Controller() = default;
    Delta_Controller(std::string app, std::string interstitialUnit)
        : appId(std::move(app)), interstitialUnitId(std::move(interstitialUnit)) {}

    const char* typeName() const override { return "Delta_Controller"; }
    const eng::CallTable* calls() const override;
    void onEnable() override;
    void onDestroy() override;

    bool HasInterstiatial();
    // Replaces the interstitial object with a new one and loads it.
    void RequestInterstitial();
    void CacheInterstitial() { RequestInterstitial(); }
    void ShowInterstitial();

private:
    bool initialized_ = false;
};
