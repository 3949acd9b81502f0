#include "src/ads/Delta_Controller.h"

#include "engine/core/Engine.h"
#include "engine/platform/Services.h"

namespace {

eng::DeltaAds& Sdk() { return eng::engine().services().delta(); }

// The handlers of the SDK's events: they are attached because the SDK expects them, and they
// have nothing to do for the game.
eng::DeltaAds::Handlers QuietHandlers() {
    eng::DeltaAds::Handlers h;
    h.onLoaded = [] {};
    h.onFailedToLoad = [](std::string_view) {};
    h.onOpening = [] {};
    h.onClosed = [] {};
    h.onLeftApplication = [] {};
    return h;
}

}  // namespace

const eng::CallTable* Delta_Controller::calls() const {
    static const eng::CallTable table{
        eng::call<&Delta_Controller::CacheInterstitial>("CacheInterstitial"),
        eng::call<&Delta_Controller::RequestInterstitial>("RequestInterstitial"),
        eng::call<&Delta_Controller::ShowInterstitial>("ShowInterstitial"),
    };
    return &table;
}

void Delta_Controller::onEnable() {
    if (initialized_) return;
    initialized_ = true;
    eng::DeltaAds& sdk = Sdk();
    sdk.initialize(appId);
    sdk.rewarded = QuietHandlers();
    sdk.rewarded.onRewarded = [](std::string_view, double) {};
}

void Delta_Controller::onDestroy() {
    if (!initialized_ || !eng::Engine::hasCurrent()) return;
    Sdk().interstitial = {};
    Sdk().rewarded = {};
}

bool Delta_Controller::HasInterstiatial() {
    if (Sdk().isLoaded(eng::AdKind::Interstitial)) return true;
    RequestInterstitial();
    return false;
}

void Delta_Controller::RequestInterstitial() {
    eng::DeltaAds& sdk = Sdk();
    // The SDK keeps one advert object per kind: loading replaces the previous one.
    sdk.interstitial = QuietHandlers();
    sdk.load(eng::AdKind::Interstitial, interstitialUnitId);
}

void Delta_Controller::ShowInterstitial() {
    Sdk().show(eng::AdKind::Interstitial);
    invoke("CacheInterstitial", 1.0f);
}
