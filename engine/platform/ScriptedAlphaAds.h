#pragma once
#include <string>

#include "engine/platform/AlphaAds.h"
#include "engine/platform/ScriptedAdNetwork.h"

namespace eng {

// Alpha's events, as messages to the receiver: a rewarded video sends VIDEOBEGAN when it shows,
// REWARDAPPROVEDINFO when watched to the end, then VIDEOSTOPPED however it ends; an interstitial
// sends INTERSTITIALSHOWN and INTERSTITIALDISMISSED.
class ScriptedAlphaAds final : public AlphaAds, public ScriptedAdNetwork {
public:
    explicit ScriptedAlphaAds(ScriptedAdScreen& screen) : ScriptedAdNetwork(AdNetwork::Alpha, screen) {}

    void initialize(std::string_view appKey) override {
        initialized_ = true;
        keyGiven_ = !appKey.empty();
    }
    void setEventReceiver(std::string_view objectName, MessageSink sink) override {
        receiver_ = objectName;
        sink_ = std::move(sink);
    }
    bool isReady(AdKind kind) const override { return loaded(kind); }
    void load(AdKind kind) override { requestLoad(kind); }
    void show(AdKind kind) override;
    void update(double unscaledDt) override { tick(unscaledDt); }

    bool initialized() const { return initialized_; }
    bool keyGiven() const { return keyGiven_; }
    const std::string& receiver() const { return receiver_; }

private:
    void adEnded(AdKind kind, AdEnd how) override;
    void send(std::string_view event);

    bool initialized_ = false;
    bool keyGiven_ = false;
    std::string receiver_;
    MessageSink sink_;
};

}  // namespace eng
