#pragma once
#include <string>

#include "engine/platform/BravoAds.h"
#include "engine/platform/ScriptedAdNetwork.h"

namespace eng {

// Bravo's events: a rewarded video sends willDisplayVideo when it shows; watched to the end it
// sends didCompleteRewardedVideo, then didCloseRewardedVideo however it ends. An interstitial
// sends didDismissInterstitial then didCloseInterstitial when it goes. With auto caching on,
// the next advert loads once one has been shown.
class ScriptedBravoAds final : public BravoAds, public ScriptedAdNetwork {
public:
    static constexpr int kDefaultReward = 1;

    explicit ScriptedBravoAds(ScriptedAdScreen& screen) : ScriptedAdNetwork(AdNetwork::Bravo, screen) {}

    void setAutoCacheAds(bool on) override { reloadAfterShow_ = on; }
    bool isReady(AdKind kind, std::string_view) const override { return loaded(kind); }
    void load(AdKind kind, std::string_view) override { requestLoad(kind); }
    void show(AdKind kind, std::string_view location) override;
    void update(double unscaledDt) override { tick(unscaledDt); }

    void setReward(int reward) { reward_ = reward; }
    bool autoCache() const { return reloadAfterShow_; }

private:
    void adEnded(AdKind kind, AdEnd how) override;

    int reward_ = kDefaultReward;
    std::string location_;  // of the advert on screen
};

}  // namespace eng
