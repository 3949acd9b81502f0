/*
 * Shows Bravo's adverts and posts their events, each with the location of its own show.
 */
#include "engine/platform/ScriptedBravoAds.h"

namespace eng {

void ScriptedBravoAds::show(AdKind kind, std::string_view location) {
    if (!beginShow(kind)) return;
    // Set only after beginShow succeeds, so a refused show leaves the stored location alone.
    location_ = location;
    if (kind == AdKind::Rewarded) {
        post([this, loc = location_] { emit(BravoEvent::WillDisplayVideo, loc); });
    }
}

void ScriptedBravoAds::adEnded(AdKind kind, AdEnd how) {
    if (kind == AdKind::Interstitial) {
        post([this, loc = location_] {
            emit(BravoEvent::DidDismissInterstitial, loc);
            emit(BravoEvent::DidCloseInterstitial, loc);
        });
        return;
    }
    bool completed = how == AdEnd::Finished;
    // Location and reward are copied now, so a later setReward cannot change this advert's events.
    post([this, loc = location_, completed, reward = reward_] {
        if (completed) emit(BravoEvent::DidCompleteRewardedVideo, loc, reward);
        emit(BravoEvent::DidCloseRewardedVideo, loc);
    });
}

}  // namespace eng
