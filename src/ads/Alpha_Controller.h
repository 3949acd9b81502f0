#pragma once
#include <string>

#include "engine/core/Component.h"

// Network Alpha. Its SDK reports events as messages by name to the object "Alpha_Controller",
// which this adapter sits on.
class Alpha_Controller : public eng::ComponentOf<Alpha_Controller> {
public:
    // The object the SDK's event messages go to.
    static constexpr const char* kReceiverName = "Alpha_Controller";

    // The SDK's app key: a setting (data/game.json or TWIRQS_ALPHA_KEY), never logged.
    std::string appKey;

    const char* typeName() const override { return "Alpha_Controller"; }
    const eng::CallTable* calls() const override;
    void start() override;

    bool HasInterstiatial();
    bool HasRewarded();
    void CacheInterstitial();
    void CacheRewarded();
    void ShowInterstitial();
    void ShowRewarded();
    // The SDK's event message.
    void onAlphaEventReceived(std::string ev);

    // An app key as the SDK issues them: 86 letters, digits, "_" and "-".
    static bool IsWellFormedKey(const std::string& key);
};
