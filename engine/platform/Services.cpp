#include "engine/platform/Services.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/platform/DesktopNotifications.h"
#include "engine/platform/DesktopShareSheet.h"
#include "engine/platform/DesktopUrlOpener.h"
#include "engine/platform/ScriptedAdScreen.h"
#include "engine/platform/ScriptedAlphaAds.h"
#include "engine/platform/ScriptedAppPlatform.h"
#include "engine/platform/ScriptedAppQuery.h"
#include "engine/platform/ScriptedBravoAds.h"
#include "engine/platform/ScriptedCharlieAds.h"
#include "engine/platform/ScriptedClock.h"
#include "engine/platform/ScriptedDeltaAds.h"
#include "engine/platform/ScriptedGameServices.h"
#include "engine/platform/ScriptedNetwork.h"
#include "engine/platform/ScriptedNotifications.h"
#include "engine/platform/ScriptedShareSheet.h"
#include "engine/platform/ScriptedSocialSdk.h"
#include "engine/platform/SystemClock.h"

namespace eng {

using nlohmann::json;

namespace {

// The desktop stand-in adverts: always found, loaded in a second, over in three.
constexpr double kDesktopLoadTime = 1.0;
constexpr double kDesktopAdvertLength = 3.0;

}  // namespace

// The services live on the heap, so moving owned_ leaves their addresses alone and the copied raw
// pointers stay right. The moved-from object owns nothing and must not be asked for a service.
Services::Services(Services&&) noexcept = default;
Services& Services::operator=(Services&&) noexcept = default;

// A vector does not promise to destroy its elements last to first, so they are popped one by one.
Services::~Services() {
    // The networks before the screen they share, then the rest: reverse order of creation.
    while (!owned_.empty()) owned_.pop_back();
}

// The reference survives later growth of owned_, which moves the unique_ptrs and not the objects
// they point to.
template <class T, class... Args>
T& Services::own(Args&&... args) {
    auto service = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *service;
    owned_.push_back(std::move(service));
    return ref;
}

Services Services::scripted() {
    Services s;
    StandIns& in = s.standIns_;
    // The screen first: its advert ends before the networks hand out their events.
    in.adScreen = &s.own<ScriptedAdScreen>();
    in.alpha = &s.own<ScriptedAlphaAds>(*in.adScreen);
    in.bravo = &s.own<ScriptedBravoAds>(*in.adScreen);
    in.charlie = &s.own<ScriptedCharlieAds>(*in.adScreen);
    in.delta = &s.own<ScriptedDeltaAds>(*in.adScreen);
    in.gameServices = &s.own<ScriptedGameServices>();
    in.appPlatform = &s.own<ScriptedAppPlatform>();
    in.social = &s.own<ScriptedSocialSdk>();
    in.network = &s.own<ScriptedNetwork>(true);
    in.urls = &s.own<ScriptedUrlOpener>();
    in.shareSheet = &s.own<ScriptedShareSheet>();
    in.apps = &s.own<ScriptedAppQuery>();
    in.notifications = &s.own<ScriptedNotifications>();
    in.clock = &s.own<ScriptedClock>();

    // The same objects again, now as interfaces. The accessors dereference these pointers
    // unchecked, so none may be left out.
    s.alpha_ = in.alpha;
    s.bravo_ = in.bravo;
    s.charlie_ = in.charlie;
    s.delta_ = in.delta;
    s.gameServices_ = in.gameServices;
    s.appPlatform_ = in.appPlatform;
    s.social_ = in.social;
    s.network_ = in.network;
    s.urls_ = in.urls;
    s.shareSheet_ = in.shareSheet;
    s.apps_ = in.apps;
    s.notifications_ = in.notifications;
    s.clock_ = in.clock;
    return s;
}

Services Services::desktop(const DesktopServiceOptions& options) {
    Services s = scripted();
    s.desktop_ = true;
    StandIns& in = s.standIns_;
    in.network->setReachable(!options.offline);
    ScriptedAdNetwork* networks[] = {in.alpha, in.bravo, in.charlie, in.delta};
    for (ScriptedAdNetwork* n : networks) {
        for (AdKind k : {AdKind::Interstitial, AdKind::Rewarded}) {
            n->setReady(k, !options.offline);
            n->setFill(k, !options.offline);
            n->setLoadTime(k, kDesktopLoadTime);
        }
        n->setAdvertLength(kDesktopAdvertLength);
    }

    // Swap in the real ones.
    auto replace = [&s](PlatformService* old, std::unique_ptr<PlatformService> fresh) {
        // The new service takes over the old one's slot, which keeps the update and destruction
        // order. The assignment destroys the old service, so each caller then overwrites both raw
        // pointers to it.
        for (auto& p : s.owned_)
            if (p.get() == old) p = std::move(fresh);
    };
    auto share = std::make_unique<DesktopShareSheet>();
    share->setClipboard(options.clipboard);
    DesktopShareSheet* sharePtr = share.get();
    replace(in.shareSheet, std::move(share));
    // The desktop sheet also serves as a ScriptedShareSheet, so the state dump goes on listing its
    // shares.
    in.shareSheet = sharePtr;
    s.shareSheet_ = sharePtr;
    s.desktopShare_ = sharePtr;
    // A replay keeps the scripted opener, notifications and clock; only the share sheet has been
    // exchanged by now.
    if (options.replay) return s;

    auto opener = std::make_unique<DesktopUrlOpener>(options.urlLauncher);
    DesktopUrlOpener* openerPtr = opener.get();
    replace(in.urls, std::move(opener));
    in.urls = openerPtr;
    s.urls_ = openerPtr;

    auto notes = std::make_unique<DesktopNotifications>();
    DesktopNotifications* notesPtr = notes.get();
    replace(in.notifications, std::move(notes));
    in.notifications = notesPtr;
    s.notifications_ = notesPtr;

    auto clock = std::make_unique<SystemClock>();
    Clock* clockPtr = clock.get();
    replace(in.clock, std::move(clock));
    in.clock = nullptr;
    s.clock_ = clockPtr;
    return s;
}

void Services::setClipboard(std::function<bool(std::string_view text)> clipboard) {
    if (desktopShare_) desktopShare_->setClipboard(std::move(clipboard));
}

// Slot order matters: the advert screen first, its networks next, the clock last. A SystemClock
// therefore still gives its previous reading until its turn comes.
void Services::update(double unscaledDt) {
    for (auto& service : owned_) service->update(unscaledDt);
}

// Counted even without a vibrator: vibrate(40) and then vibrate(15) leave a count of 2 and a last
// value of 15.
void Services::vibrate(int milliseconds) {
    ++vibrations_;
    lastVibration_ = milliseconds;
    if (vibrator_) vibrator_(milliseconds);
}

// With no viewer, a scripted set answers true and plays nothing, while a desktop set answers
// false.
bool Services::watchReplay(const std::string& file) { return replayViewer_ ? replayViewer_(file) : !desktop_; }

json Services::stateJson() const {
    const StandIns& in = standIns_;
    json out = json::object();
    out["vibrations"] = {{"count", vibrations_}, {"last", lastVibration_}};

    json urls = json::array();
    if (in.urls)
        for (const std::string& u : in.urls->opened()) urls.push_back(u);
    out["urls"] = std::move(urls);

    json shares = json::array();
    if (in.shareSheet)
        for (const auto& sh : in.shareSheet->shares()) {
            json one = {{"subject", sh.subject}, {"text", sh.text}, {"title", sh.title}};
            // Only the file name is kept, so /tmp/run7/score.png gives score.png and the dump does
            // not depend on the folder. A share without a picture has no such key.
            if (!sh.picture.empty()) one["picture"] = std::filesystem::path(sh.picture).filename().string();
            shares.push_back(std::move(one));
        }
    out["shares"] = std::move(shares);

    json notes = json::array();
    if (in.notifications)
        for (const auto& n : in.notifications->scheduled())
            notes.push_back({{"title", n.title},
                             {"text", n.text},
                             {"delay", n.delaySeconds},
                             {"icon", notificationIconName(n.icon)},
                             {"colour", {n.colour.r, n.colour.g, n.colour.b, n.colour.a}}});
    out["notifications"] = std::move(notes);
    out["notificationCancels"] = in.notifications ? in.notifications->cancelCount() : 0;

    json achievements = json::array();
    json leaderboards = json::array();
    if (in.gameServices) {
        for (const auto& a : in.gameServices->achievements()) achievements.push_back({{"id", a.id}, {"progress", a.progress}});
        for (const auto& l : in.gameServices->leaderboards()) leaderboards.push_back({{"id", l.id}, {"score", l.score}});
    }
    out["achievements"] = std::move(achievements);
    out["leaderboards"] = std::move(leaderboards);

    json ads = {{"shown", json::array()}, {"loads", json::array()}, {"onScreen", nullptr}};
    if (in.adScreen) {
        auto record = [](const ScriptedAdScreen::Record& r) {
            return json{{"network", adNetworkName(r.network)}, {"kind", adKindName(r.kind)}};
        };
        for (const auto& r : in.adScreen->shown()) ads["shown"].push_back(record(r));
        for (const auto& r : in.adScreen->loads()) ads["loads"].push_back(record(r));
        if (auto now = in.adScreen->current()) ads["onScreen"] = record(*now);
    }
    out["ads"] = std::move(ads);

    json social = {{"initialized", social_->isInitialized()}, {"activations", 0}};
    if (in.social) social["activations"] = in.social->activations();
    out["social"] = std::move(social);

    out["signInAttempts"] = in.gameServices ? in.gameServices->signInAttempts() : 0;
    out["network"] = network_->isReachable();
    out["signedIn"] = gameServices_->isSignedIn();
    out["utc"] = clock_->utcSeconds();
    return out;
}

}  // namespace eng
