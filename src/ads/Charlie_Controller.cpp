/*
 * Adapts the Charlie SDK, which answers a rewarded show through a callback instead of separate
 * events. Each rewarded show gets a number that travels with its callback, and the result handler
 * uses it to drop late or repeated answers before telling Ads_Controller. Interstitials are shown
 * without a callback.
 */
#include "src/ads/Charlie_Controller.h"

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/log/Log.h"
#include "engine/platform/Services.h"
#include "src/ads/Ads_Controller.h"

namespace {
eng::CharlieAds& Sdk() { return eng::engine().services().charlie(); }
}  // namespace

const eng::CallTable* Charlie_Controller::calls() const {
    static const eng::CallTable table{
        eng::call<&Charlie_Controller::ShowInterstitial>("ShowInterstitial"),
        eng::call<&Charlie_Controller::ShowRewarded>("ShowRewarded"),
    };
    return &table;
}

bool Charlie_Controller::HasInterstiatial() { return Sdk().isReady(eng::CharlieAds::kDefaultPlacement); }

bool Charlie_Controller::HasRewarded() { return Sdk().isReady(rewardedPlacement); }

void Charlie_Controller::ShowInterstitial() { Sdk().show(eng::CharlieAds::kDefaultPlacement); }

void Charlie_Controller::ShowRewarded() {
    // Announced here, ahead of the show, because the callback brings a result and no start event.
    if (Ads_Controller::instance) Ads_Controller::instance->VIDEO_BEGAN();
    int show = ++shows_;
    // The SDK keeps the handler; it may answer after this adapter is gone.
    eng::Ref<Charlie_Controller> self(this);
    Sdk().show(rewardedPlacement, [self, show](eng::CharlieAds::ShowResult result) {
        if (Charlie_Controller* c = self.get()) c->HandleShowResult(result, show);
    });
}

void Charlie_Controller::HandleShowResult(eng::CharlieAds::ShowResult result, int show) {
    // With shows 1 and 2 both started, shows_ is 2, so a result for 1 is dropped. The first result
    // for 2 sets answered_ to 2, and a second one is dropped, so one show cannot pay twice.
    if (show != shows_ || show == answered_) return;
    answered_ = show;
    Ads_Controller* ads = Ads_Controller::instance;
    switch (result) {
        case eng::CharlieAds::ShowResult::Failed:
            eng::log().error("Video failed to show");
            break;
        case eng::CharlieAds::ShowResult::Skipped:
            eng::log().warning("Video was skipped - Do NOT reward the player");
            if (ads) ads->VIDEO_END();
            break;
        case eng::CharlieAds::ShowResult::Finished:
            eng::log().info("Video completed - Offer a reward to the player");
            if (ads) ads->RewardEvent(Ads_Controller::NetworkList::Charlie);
            break;
    }
}
