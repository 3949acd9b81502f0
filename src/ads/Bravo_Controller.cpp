/*
 * Adapts the Bravo SDK to the calls the game makes on an ad network. Requests go out through Sdk()
 * at one fixed location, and the SDK's events come back through the did and will methods, which
 * pass rewards and the start and end of a video on to Ads_Controller. Loading is asked for at the
 * start, after each show, and whenever a readiness question is answered with no.
 */
#include "src/ads/Bravo_Controller.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/platform/Services.h"
#include "src/ads/Ads_Controller.h"

namespace {

using eng::AdKind;
using eng::BravoEvent;

eng::BravoAds& Sdk() { return eng::engine().services().bravo(); }
constexpr std::string_view kLocation = eng::BravoAds::kDefaultLocation;

void VideoEnd() {
    // Events may arrive while no Ads_Controller exists; they are then dropped for the game, though
    // the callers still log them.
    if (Ads_Controller::instance) Ads_Controller::instance->VIDEO_END();
}

void LogEvent(const char* event, std::string_view location) {
    eng::log().info(std::string(event) + ": " + std::string(location));
}

}  // namespace

const eng::CallTable* Bravo_Controller::calls() const {
    // The Show methods pass two of these names to invoke as text, so a rename has to change both
    // places.
    static const eng::CallTable table{
        eng::call<&Bravo_Controller::CacheInterstitial>("CacheInterstitial"),
        eng::call<&Bravo_Controller::CacheRewarded>("CacheRewarded"),
        eng::call<&Bravo_Controller::ShowInterstitial>("ShowInterstitial"),
        eng::call<&Bravo_Controller::ShowRewarded>("ShowRewarded"),
    };
    return &table;
}

void Bravo_Controller::start() {
    Sdk().setAutoCacheAds(true);
    Sdk().load(AdKind::Interstitial, kLocation);
    Sdk().load(AdKind::Rewarded, kLocation);
}

void Bravo_Controller::onEnable() {
    eng::BravoAds& sdk = Sdk();
    for (BravoEvent ev : {BravoEvent::DidCompleteRewardedVideo, BravoEvent::DidCloseInterstitial,
                          BravoEvent::DidCloseRewardedVideo, BravoEvent::DidDismissInterstitial, BravoEvent::WillDisplayVideo})
        sdk.subscribe(*this, ev);
}

// Only the reward is let go: the other events just log and end the video. The listener leaves
// the SDK altogether when it is destroyed.
void Bravo_Controller::onDisable() { Sdk().unsubscribe(*this, BravoEvent::DidCompleteRewardedVideo); }

bool Bravo_Controller::HasInterstiatial() {
    // A question with a side effect: when nothing is ready it starts a load and still answers
    // false, so an advert can be there for a later question.
    if (Sdk().isReady(AdKind::Interstitial, kLocation)) return true;
    Sdk().load(AdKind::Interstitial, kLocation);
    return false;
}

bool Bravo_Controller::HasRewarded() {
    // Same pattern as for interstitials: the load asked for here can only help a later call.
    if (Sdk().isReady(AdKind::Rewarded, kLocation)) return true;
    Sdk().load(AdKind::Rewarded, kLocation);
    return false;
}

void Bravo_Controller::CacheInterstitial() { Sdk().load(AdKind::Interstitial, kLocation); }

void Bravo_Controller::CacheRewarded() { Sdk().load(AdKind::Rewarded, kLocation); }

void Bravo_Controller::ShowInterstitial() {
    Sdk().show(AdKind::Interstitial, kLocation);
    // Asks for the next advert one second after the show instead of in the same call.
    invoke("CacheInterstitial", 1.0f);
}

void Bravo_Controller::ShowRewarded() {
    Sdk().show(AdKind::Rewarded, kLocation);
    invoke("CacheRewarded", 1.0f);
}

void Bravo_Controller::didCompleteRewardedVideo(std::string_view location, int reward) {
    // The reward is reported before the video's end, so Ads_Controller hears of it while the video
    // still counts as running. The close event calls VideoEnd as well, so one rewarded video can
    // end twice and VIDEO_END has to bear that.
    if (Ads_Controller::instance) Ads_Controller::instance->RewardEvent(Ads_Controller::NetworkList::Bravo);
    VideoEnd();
    eng::log().info("didCompleteRewardedVideo: reward " + std::to_string(reward) + " at location " + std::string(location));
}

void Bravo_Controller::didCloseInterstitial(std::string_view location) {
    // Closing and dismissing have the same effect on the game; only the logged name tells them
    // apart.
    LogEvent("Bravo_didCloseInterstitial", location);
    VideoEnd();
}

void Bravo_Controller::didCloseRewardedVideo(std::string_view location) {
    LogEvent("Bravo_didCloseRewardedVideo", location);
    VideoEnd();
}

void Bravo_Controller::didDismissInterstitial(std::string_view location) {
    LogEvent("Bravo_didDismissInterstitial", location);
    VideoEnd();
}

void Bravo_Controller::willDisplayVideo(std::string_view location) {
    eng::log().info("willDisplayVideo: " + std::string(location));
    // The counterpart of VideoEnd, and the one place in this adapter that reports a video's
    // beginning.
    if (Ads_Controller::instance) Ads_Controller::instance->VIDEO_BEGAN();
}
