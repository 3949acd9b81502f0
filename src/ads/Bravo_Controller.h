#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/platform/BravoListener.h"

// Network Bravo: delegate events, every call at the SDK's default location.
class Bravo_Controller : public eng::ComponentOf<Bravo_Controller>, public eng::BravoListener {
public:
    Bravo_Controller() = default;
    // A template copy subscribes on its own when it comes into play.
    Bravo_Controller(const Bravo_Controller& o) : eng::ComponentOf<Bravo_Controller>(o), eng::BravoListener() {}

    const char* typeName() const override { return "Bravo_Controller"; }
    const eng::CallTable* calls() const override;
    void start() override;
    void onEnable() override;
    void onDisable() override;

    bool HasInterstiatial();
    bool HasRewarded();
    void CacheInterstitial();
    void CacheRewarded();
    void ShowInterstitial();
    void ShowRewarded();

    // The SDK's events.
    void didCompleteRewardedVideo(std::string_view location, int reward) override;
    void didCloseInterstitial(std::string_view location) override;
    void didCloseRewardedVideo(std::string_view location) override;
    void didDismissInterstitial(std::string_view location) override;
    void willDisplayVideo(std::string_view location) override;
};
