/*
 * Adapts the Alpha SDK to the game's advert mediation. Start-up hands over the key, registers a
 * receiver and asks for one advert of each kind. Showing an advert schedules the next load, and
 * asking for one that is not ready starts a load too. SDK events come back as text through the
 * engine's message system and end in Ads_Controller.
 */
#include "src/ads/Alpha_Controller.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/platform/Services.h"
#include "src/ads/Ads_Controller.h"

namespace {

eng::AlphaAds& Sdk() { return eng::engine().services().alpha(); }

// The SDK holds on to this; it finds the receiver by name at every event, so an adapter that is
// gone leaves only a log line behind.
void Deliver(std::string_view message, std::string_view arg) {
    eng::Engine& e = eng::engine();
    e.sendMessage(e.find(Alpha_Controller::kReceiverName), eng::Name(message), eng::Arg(arg));
}

}  // namespace

// The cache names must match the strings given to invoke() below.
const eng::CallTable* Alpha_Controller::calls() const {
    static const eng::CallTable table{
        eng::call<&Alpha_Controller::CacheInterstitial>("CacheInterstitial"),
        eng::call<&Alpha_Controller::CacheRewarded>("CacheRewarded"),
        eng::call<&Alpha_Controller::ShowInterstitial>("ShowInterstitial"),
        eng::call<&Alpha_Controller::ShowRewarded>("ShowRewarded"),
        eng::call<&Alpha_Controller::onAlphaEventReceived>("onAlphaEventReceived"),
    };
    return &table;
}

bool Alpha_Controller::IsWellFormedKey(const std::string& key) {
    // The cast matters: std::isalnum is undefined for a negative char, which a non-ASCII byte can
    // be.
    return key.size() == 86 && std::all_of(key.begin(), key.end(), [](char c) {
               return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
           });
}

// A missing or malformed key is only logged; initialisation and loading still go ahead with it.
// The receiver is registered before the first loads, so an event they raise has somewhere to go.
void Alpha_Controller::start() {
    // Say what is wrong with the key, never what it is.
    if (appKey.empty()) eng::log().warning("Alpha: no app key is set (ads.alphaKey or TWIRQS_ALPHA_KEY)");
    else if (!IsWellFormedKey(appKey)) eng::log().warning("Alpha: the app key is not 86 letters, digits, _ or -");
    eng::AlphaAds& sdk = Sdk();
    sdk.initialize(appKey);
    sdk.setEventReceiver(kReceiverName, &Deliver);
    sdk.load(eng::AdKind::Interstitial);
    sdk.load(eng::AdKind::Rewarded);
}

// Not a pure query: a "no" also starts a load, so a later call may answer yes.
bool Alpha_Controller::HasInterstiatial() {
    if (Sdk().isReady(eng::AdKind::Interstitial)) return true;
    Sdk().load(eng::AdKind::Interstitial);
    return false;
}

bool Alpha_Controller::HasRewarded() {
    if (Sdk().isReady(eng::AdKind::Rewarded)) return true;
    Sdk().load(eng::AdKind::Rewarded);
    return false;
}

void Alpha_Controller::CacheInterstitial() { Sdk().load(eng::AdKind::Interstitial); }

void Alpha_Controller::CacheRewarded() { Sdk().load(eng::AdKind::Rewarded); }

// The replacement is requested by name one second after the show.
void Alpha_Controller::ShowInterstitial() {
    Sdk().show(eng::AdKind::Interstitial);
    invoke("CacheInterstitial", 1.0f);
}

void Alpha_Controller::ShowRewarded() {
    Sdk().show(eng::AdKind::Rewarded);
    invoke("CacheRewarded", 1.0f);
}

// Events are recognised by substring, and the first match wins: text holding both the reward and
// the stopped marker would only pay the reward. Without an Ads_Controller the event is dropped.
void Alpha_Controller::onAlphaEventReceived(std::string ev) {
    Ads_Controller* ads = Ads_Controller::instance;
    if (!ads) return;
    if (ev.find(eng::AlphaAds::kRewardApproved) != std::string::npos) ads->RewardEvent(Ads_Controller::NetworkList::Alpha);
    else if (ev.find(eng::AlphaAds::kVideoBegan) != std::string::npos) ads->VIDEO_BEGAN();
    else if (ev.find(eng::AlphaAds::kVideoStopped) != std::string::npos) ads->VIDEO_END();
}
