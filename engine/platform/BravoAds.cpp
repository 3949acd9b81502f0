/*
 * Keeps one flat list of listener and event pairs and delivers an emitted event to the listeners
 * paired with it. Each subscribed listener also points back at its SDK, and whichever of the two
 * is destroyed first clears the other's reference. Subscribing sets that back pointer, and it
 * returns to null when the listener's last pair goes.
 */
#include "engine/platform/BravoAds.h"

#include <algorithm>

#include "engine/platform/BravoListener.h"

namespace eng {

BravoListener::~BravoListener() {
    if (sdk_) sdk_->unsubscribeAll(*this);
}

BravoAds::~BravoAds() {
    // A listener with several subscriptions is visited once for each, which is harmless. Without
    // this, a listener that outlives the SDK would call into a dead object from its destructor.
    for (Subscription& s : subscriptions_) s.listener->sdk_ = nullptr;
}

void BravoAds::subscribe(BravoListener& listener, BravoEvent event) {
    // A listener belongs to one SDK at a time.
    if (listener.sdk_ && listener.sdk_ != this) listener.sdk_->unsubscribeAll(listener);
    listener.sdk_ = this;
    if (!isSubscribed(listener, event)) subscriptions_.push_back({&listener, event});
}

void BravoAds::unsubscribe(BravoListener& listener, BravoEvent event) {
    std::erase_if(subscriptions_, [&](const Subscription& s) { return s.listener == &listener && s.event == event; });
    // The back pointer goes only with the last pair: a listener on two events that drops one must
    // still unsubscribe the other when it is destroyed.
    bool any = std::any_of(subscriptions_.begin(), subscriptions_.end(),
                           [&](const Subscription& s) { return s.listener == &listener; });
    if (!any && listener.sdk_ == this) listener.sdk_ = nullptr;
}

void BravoAds::unsubscribeAll(BravoListener& listener) {
    std::erase_if(subscriptions_, [&](const Subscription& s) { return s.listener == &listener; });
    if (listener.sdk_ == this) listener.sdk_ = nullptr;
}

bool BravoAds::isSubscribed(const BravoListener& listener, BravoEvent event) const { return contains(&listener, event); }

bool BravoAds::contains(const BravoListener* listener, BravoEvent event) const {
    return std::any_of(subscriptions_.begin(), subscriptions_.end(),
                       [&](const Subscription& s) { return s.listener == listener && s.event == event; });
}

void BravoAds::emit(BravoEvent event, std::string_view location, int reward) {
    // A listener may unsubscribe or die inside a call: take the list first and check each
    // listener is still subscribed just before calling it.
    std::vector<Subscription> targets;
    for (const Subscription& s : subscriptions_)
        if (s.event == event) targets.push_back(s);
    for (const Subscription& s : targets) {
        // Searches the live list, not the copy, and compares only the pointer, so a listener
        // destroyed by an earlier call is skipped without being read.
        if (!contains(s.listener, event)) continue;
        BravoListener& l = *s.listener;
        switch (event) {
            case BravoEvent::DidCompleteRewardedVideo:
                l.didCompleteRewardedVideo(location, reward);
                break;
            case BravoEvent::DidCloseInterstitial:
                l.didCloseInterstitial(location);
                break;
            case BravoEvent::DidCloseRewardedVideo:
                l.didCloseRewardedVideo(location);
                break;
            case BravoEvent::DidDismissInterstitial:
                l.didDismissInterstitial(location);
                break;
            case BravoEvent::WillDisplayVideo:
                l.willDisplayVideo(location);
                break;
        }
    }
}

}  // namespace eng
