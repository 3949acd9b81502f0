#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/platform/CharlieAds.h"

// Network Charlie: set up by the platform's own settings and loading by itself, so the adapter
// only asks and shows. Interstitials come from the default placement, rewarded videos from
// `rewardedPlacement`.
class Charlie_Controller : public eng::ComponentOf<Charlie_Controller> {
public:
    std::string rewardedPlacement = "rewardedVideo";  // a setting (data/game.json "placement")

    const char* typeName() const override { return "Charlie_Controller"; }
    const eng::CallTable* calls() const override;

    bool HasInterstiatial();
    // Asks the placement a rewarded show plays, not the default one: a ready interstitial must
    // not promise a video.
    bool HasRewarded();
    void ShowInterstitial();
    void ShowRewarded();
    // The result of the rewarded show numbered `show`; only the latest show's first result
    // counts.
    void HandleShowResult(eng::CharlieAds::ShowResult result, int show);
    // The number of the latest rewarded show.
    int LastShow() const { return shows_; }

private:
    int shows_ = 0;     // rewarded shows so far
    int answered_ = 0;  // the last show whose result came
};
