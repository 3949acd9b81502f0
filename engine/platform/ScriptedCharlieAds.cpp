/*
 * Maps placement names to advert kinds and gives each show's handler one result, always through
 * post and not from inside show.
 */
#include "engine/platform/ScriptedCharlieAds.h"

#include <optional>
#include <utility>

namespace eng {

namespace {

std::optional<AdKind> kindOf(std::string_view placement) {
    if (placement == CharlieAds::kDefaultPlacement) return AdKind::Interstitial;
    if (placement == ScriptedCharlieAds::kRewardedPlacement) return AdKind::Rewarded;
    return std::nullopt;
}

}  // namespace

ScriptedCharlieAds::ScriptedCharlieAds(ScriptedAdScreen& screen) : ScriptedAdNetwork(AdNetwork::Charlie, screen) {
    reloadAfterShow_ = true;
}

bool ScriptedCharlieAds::isReady(std::string_view placement) const {
    std::optional<AdKind> kind = kindOf(placement);
    return kind && loaded(*kind);
}

void ScriptedCharlieAds::show(std::string_view placement, ResultHandler onResult) {
    std::optional<AdKind> kind = kindOf(placement);
    // An unknown placement and a refused show end alike, in Failed for this call's handler only.
    if (!kind || !beginShow(*kind)) {
        if (onResult) post([onResult = std::move(onResult)] { onResult(ShowResult::Failed); });
        return;
    }
    // Stored only once the show has begun, so a refused call cannot displace the handler of a
    // running advert.
    onResult_ = std::move(onResult);
}

void ScriptedCharlieAds::adEnded(AdKind, AdEnd how) {
    ResultHandler handler = std::move(onResult_);
    // A moved-from handler need not be empty, so it is cleared explicitly.
    onResult_ = nullptr;
    if (!handler) return;
    ShowResult result = how == AdEnd::Finished ? ShowResult::Finished : ShowResult::Skipped;
    post([handler = std::move(handler), result] { handler(result); });
}

}  // namespace eng
