#pragma once
#include <string_view>

namespace eng {

class BravoAds;

// Receiver of ad network Bravo's events; override the ones you subscribe to.
class BravoListener {
public:
    BravoListener() = default;
    BravoListener(const BravoListener&) = delete;
    BravoListener& operator=(const BravoListener&) = delete;
    virtual ~BravoListener();

    virtual void didCompleteRewardedVideo(std::string_view /*location*/, int /*reward*/) {}
    virtual void didCloseInterstitial(std::string_view /*location*/) {}
    virtual void didCloseRewardedVideo(std::string_view /*location*/) {}
    virtual void didDismissInterstitial(std::string_view /*location*/) {}
    virtual void willDisplayVideo(std::string_view /*location*/) {}

private:
    friend class BravoAds;
    BravoAds* sdk_ = nullptr;  // where this listener is subscribed, if anywhere
};

}  // namespace eng
