/*
 * Stands in for the social SDK: init queues its callback for the next update, and calls are
 * counted for inspection.
 */
#pragma once
#include <vector>

#include "engine/platform/SocialSdk.h"

namespace eng {

class ScriptedSocialSdk final : public SocialSdk {
public:
    // Read when update answers, not when init is called; turning it off does not undo an earlier
    // success.
    void setInitSucceeds(bool ok) { initSucceeds_ = ok; }
    int activations() const { return activations_; }
    int initCalls() const { return initCalls_; }

    bool isInitialized() const override { return initialized_; }
    void init(InitDone done, GameShown gameShown) override;
    void activateApp() override { ++activations_; }
    void update(double unscaledDt) override;

private:
    bool initSucceeds_ = true;
    bool initialized_ = false;
    int activations_ = 0;
    int initCalls_ = 0;
    std::vector<InitDone> pending_;
    GameShown gameShown_;  // kept like a real SDK would; the stand-in never covers the game
};

}  // namespace eng
