#pragma once

#include "engine/platform/DeltaAds.h"
#include "engine/platform/ScriptedAdNetwork.h"

namespace eng {

// Delta's events through the handlers: a load ends in onLoaded or onFailedToLoad("No fill");
// a show calls onOpening; a rewarded video watched to the end calls onRewarded("coins", 1);
// every end calls onClosed.
class ScriptedDeltaAds final : public DeltaAds, public ScriptedAdNetwork {
public:
    explicit ScriptedDeltaAds(ScriptedAdScreen& screen) : ScriptedAdNetwork(AdNetwork::Delta, screen) {}

    void initialize(std::string_view) override { initialized_ = true; }
    bool isLoaded(AdKind kind) const override { return loaded(kind); }
    void load(AdKind kind, std::string_view unitId) override;
    void show(AdKind kind) override;
    void update(double unscaledDt) override { tick(unscaledDt); }

    bool initialized() const { return initialized_; }

private:
    void loadFinished(AdKind kind, bool filled) override;
    void adEnded(AdKind kind, AdEnd how) override;

    bool initialized_ = false;
};

}  // namespace eng
