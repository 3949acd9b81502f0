#pragma once
#include <string_view>

#include "engine/platform/CharlieAds.h"
#include "engine/platform/ScriptedAdNetwork.h"

namespace eng {

// Charlie's placements: the default one serves interstitials, "rewardedVideo" rewarded videos;
// any other is never ready. A finished show reports Finished, a skipped or closed one Skipped,
// and a show with nothing ready Failed. It loads the next advert by itself after every show.
class ScriptedCharlieAds final : public CharlieAds, public ScriptedAdNetwork {
public:
    static constexpr std::string_view kRewardedPlacement = "rewardedVideo";

    explicit ScriptedCharlieAds(ScriptedAdScreen& screen);

    bool isInitialized() const override { return true; }
    bool isReady(std::string_view placement) const override;
    void show(std::string_view placement, ResultHandler onResult) override;
    void update(double unscaledDt) override { tick(unscaledDt); }

private:
    void adEnded(AdKind kind, AdEnd how) override;

    ResultHandler onResult_;  // of the advert on screen
};

}  // namespace eng
