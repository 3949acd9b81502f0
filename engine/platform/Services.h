#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/platform/AlphaAds.h"
#include "engine/platform/AppPlatform.h"
#include "engine/platform/AppQuery.h"
#include "engine/platform/BravoAds.h"
#include "engine/platform/CharlieAds.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DeltaAds.h"
#include "engine/platform/GameServices.h"
#include "engine/platform/Network.h"
#include "engine/platform/Notifications.h"
#include "engine/platform/ShareSheet.h"
#include "engine/platform/SocialSdk.h"
#include "engine/platform/UrlOpener.h"

namespace eng {

class DesktopShareSheet;
class ScriptedAdScreen;
class ScriptedAlphaAds;
class ScriptedAppPlatform;
class ScriptedAppQuery;
class ScriptedBravoAds;
class ScriptedCharlieAds;
class ScriptedClock;
class ScriptedDeltaAds;
class ScriptedGameServices;
class ScriptedNetwork;
class ScriptedNotifications;
class ScriptedShareSheet;
class ScriptedSocialSdk;
class ScriptedUrlOpener;

struct DesktopServiceOptions {
    bool offline = false;                                  // --offline: no network reachable
    std::function<bool(std::string_view text)> clipboard;  // where shared texts go; false: not copied
    std::string urlLauncher = "xdg-open";
    // Playing back a recorded desktop run: the same stand-ins, but the clock is a scripted one that
    // the replay sets, and addresses are only noted, never opened.
    bool replay = false;
};

// Every platform service the engine hands to the game, owned in one place. None is ever
// missing: what a machine lacks is a scripted stand-in.
class Services {
public:
    // The stand-ins behind the interfaces, for scenario commands and the state dump; null where
    // a real service is in place.
    struct StandIns {
        ScriptedNetwork* network = nullptr;
        ScriptedUrlOpener* urls = nullptr;  // the desktop opener records the same way
        ScriptedShareSheet* shareSheet = nullptr;
        ScriptedAppQuery* apps = nullptr;
        ScriptedNotifications* notifications = nullptr;
        ScriptedGameServices* gameServices = nullptr;
        ScriptedAdScreen* adScreen = nullptr;
        ScriptedAlphaAds* alpha = nullptr;
        ScriptedBravoAds* bravo = nullptr;
        ScriptedCharlieAds* charlie = nullptr;
        ScriptedDeltaAds* delta = nullptr;
        ScriptedAppPlatform* appPlatform = nullptr;
        ScriptedSocialSdk* social = nullptr;
        ScriptedClock* clock = nullptr;
    };

    // Headless runs and tests: everything scripted, reachable network, no advert loaded, the
    // wall clock at ScriptedClock::kDefaultStart.
    static Services scripted();
    // The desktop: the real clock, the browser for addresses, the clipboard for shares; stand-ins
    // for the rest (adverts ready, each finishing by itself after a few seconds).
    static Services desktop(const DesktopServiceOptions& options = {});

    Services(Services&&) noexcept;
    Services& operator=(Services&&) noexcept;
    ~Services();

    Network& network() const { return *network_; }
    UrlOpener& urls() const { return *urls_; }
    ShareSheet& shareSheet() const { return *shareSheet_; }
    AppQuery& apps() const { return *apps_; }
    Notifications& notifications() const { return *notifications_; }
    GameServices& gameServices() const { return *gameServices_; }
    AlphaAds& alpha() const { return *alpha_; }
    BravoAds& bravo() const { return *bravo_; }
    CharlieAds& charlie() const { return *charlie_; }
    DeltaAds& delta() const { return *delta_; }
    AppPlatform& appPlatform() const { return *appPlatform_; }
    SocialSdk& social() const { return *social_; }
    Clock& clock() const { return *clock_; }

    const StandIns& standIns() const { return standIns_; }
    // Made by desktop(): a player at a window, not a script.
    bool isDesktop() const { return desktop_; }
    // The window backend hands in its clipboard once it exists (desktop only; else ignored).
    void setClipboard(std::function<bool(std::string_view text)> clipboard);

    // A buzz of the device where it has one (the page hands in navigator.vibrate); the state dump
    // counts them either way.
    void setVibrator(std::function<void(int milliseconds)> vibrator) { vibrator_ = std::move(vibrator); }
    void vibrate(int milliseconds);

    // Plays a kept replay file where the player watches it (the page plays it in place of the
    // game); true when it will. Scripts take the request and do nothing; the desktop can once a
    // viewer is handed in.
    void setReplayViewer(std::function<bool(const std::string& file)> viewer) { replayViewer_ = std::move(viewer); }
    bool canWatchReplays() const { return replayViewer_ || !desktop_; }
    bool watchReplay(const std::string& file);

    // Step 1 of the frame: hands out due answers and events of every service.
    void update(double unscaledDt);

    // The state dump's `platform` object: urls, shares, notifications (with their colour),
    // notificationCancels, achievements, leaderboards, ads {shown, loads, onScreen}, social
    // {initialized, activations}, and network, signedIn, utc.
    nlohmann::json stateJson() const;

private:
    Services() = default;
    template <class T, class... Args>
    T& own(Args&&... args);

    std::vector<std::unique_ptr<PlatformService>> owned_;  // updated in this order
    Network* network_ = nullptr;
    UrlOpener* urls_ = nullptr;
    ShareSheet* shareSheet_ = nullptr;
    AppQuery* apps_ = nullptr;
    Notifications* notifications_ = nullptr;
    GameServices* gameServices_ = nullptr;
    AlphaAds* alpha_ = nullptr;
    BravoAds* bravo_ = nullptr;
    CharlieAds* charlie_ = nullptr;
    DeltaAds* delta_ = nullptr;
    AppPlatform* appPlatform_ = nullptr;
    SocialSdk* social_ = nullptr;
    Clock* clock_ = nullptr;
    DesktopShareSheet* desktopShare_ = nullptr;
    StandIns standIns_;
    bool desktop_ = false;
    std::function<void(int)> vibrator_;
    int vibrations_ = 0;
    int lastVibration_ = 0;
    std::function<bool(const std::string&)> replayViewer_;
};

}  // namespace eng
