#pragma once
#include <functional>
#include <string_view>

#include "engine/platform/AdTypes.h"
#include "engine/platform/PlatformService.h"

namespace eng {

// Ad network Alpha. Its SDK reports events as messages sent by name to a scene object: the
// engine supplies the sink that routes them (message name, one string argument).
class AlphaAds : public PlatformService {
public:
    using MessageSink = std::function<void(std::string_view message, std::string_view arg)>;

    // The operation the SDK sends every event to; the argument is the event text.
    static constexpr std::string_view kEventMessage = "onAlphaEventReceived";
    // Event texts the game looks for (an event may carry more text around them).
    static constexpr std::string_view kVideoBegan = "VIDEOBEGAN";
    static constexpr std::string_view kVideoStopped = "VIDEOSTOPPED";
    static constexpr std::string_view kRewardApproved = "REWARDAPPROVEDINFO";
    static constexpr std::string_view kInterstitialShown = "INTERSTITIALSHOWN";
    static constexpr std::string_view kInterstitialDismissed = "INTERSTITIALDISMISSED";

    // appKey is a setting handed in by the game; it is never logged.
    virtual void initialize(std::string_view appKey) = 0;
    virtual void setEventReceiver(std::string_view objectName, MessageSink sink) = 0;
    // Whether an advert of the kind is preloaded.
    virtual bool isReady(AdKind kind) const = 0;
    virtual void load(AdKind kind) = 0;
    virtual void show(AdKind kind) = 0;
};

}  // namespace eng
