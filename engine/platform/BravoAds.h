#pragma once
#include <string_view>
#include <vector>

#include "engine/platform/AdTypes.h"
#include "engine/platform/PlatformService.h"

namespace eng {

class BravoListener;

// The events of ad network Bravo, subscribed one by one.
enum class BravoEvent {
    DidCompleteRewardedVideo,
    DidCloseInterstitial,
    DidCloseRewardedVideo,
    DidDismissInterstitial,
    WillDisplayVideo,
};

// Ad network Bravo: delegate style. Every call names a location; events go to the listeners
// subscribed to them. A listener that is destroyed unsubscribes itself, so the SDK never calls
// a dead object.
class BravoAds : public PlatformService {
public:
    static constexpr std::string_view kDefaultLocation = "Default";

    ~BravoAds() override;

    virtual void setAutoCacheAds(bool on) = 0;
    virtual bool isReady(AdKind kind, std::string_view location) const = 0;
    virtual void load(AdKind kind, std::string_view location) = 0;  // "cache"
    virtual void show(AdKind kind, std::string_view location) = 0;

    // Subscribing twice is the same as once.
    void subscribe(BravoListener& listener, BravoEvent event);
    void unsubscribe(BravoListener& listener, BravoEvent event);
    void unsubscribeAll(BravoListener& listener);
    bool isSubscribed(const BravoListener& listener, BravoEvent event) const;

protected:
    // Calls the event on every listener subscribed to it at the time of its call.
    void emit(BravoEvent event, std::string_view location, int reward = 0);

private:
    struct Subscription {
        BravoListener* listener;
        BravoEvent event;
    };
    bool contains(const BravoListener* listener, BravoEvent event) const;

    std::vector<Subscription> subscriptions_;
};

}  // namespace eng
