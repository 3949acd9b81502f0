/*
 * Turns the start and end of Alpha's adverts into messages for the sink, posted through the base
 * class.
 */
#include "engine/platform/ScriptedAlphaAds.h"

namespace eng {

void ScriptedAlphaAds::send(std::string_view event) {
    // Only the view is captured, so the text behind it must outlive the posted call.
    post([this, event] {
        if (sink_) sink_(kEventMessage, event);
    });
}

void ScriptedAlphaAds::show(AdKind kind) {
    if (!beginShow(kind)) return;
    send(kind == AdKind::Rewarded ? kVideoBegan : kInterstitialShown);
}

void ScriptedAlphaAds::adEnded(AdKind kind, AdEnd how) {
    if (kind == AdKind::Interstitial) {
        send(kInterstitialDismissed);
        return;
    }
    if (how == AdEnd::Finished) send(kRewardApproved);
    send(kVideoStopped);
}

}  // namespace eng
