#pragma once
#include "engine/core/Component.h"

// The advert mediation. No network is asked yet: nothing is ever available, so no interstitial
// shows and no save-me offer is made outside the development mode.
class Ads_Controller : public eng::ComponentOf<Ads_Controller> {
public:
    enum class Rewarded { Coins, Respawn };

    static inline Ads_Controller* instance = nullptr;

    int interstitialsShown = 0;
    int rewardedShown = 0;

    const char* typeName() const override { return "Ads_Controller"; }
    void awake() override { instance = this; }
    void onDestroy() override {
        if (instance == this) instance = nullptr;
    }

    bool Has_Interstitial() { return false; }
    void Show_Interstitial() { ++interstitialsShown; }
    bool Has_Rewarded() { return false; }
    void Show_Rewarded(Rewarded /*condition*/) { ++rewardedShown; }
};
