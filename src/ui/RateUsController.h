#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

// The rate prompt that the post-run schedule offers: it counts every chance it is given and shows
// itself, with a dimming overlay behind, once the count passes the stored threshold, the player
// has not rated yet and the device is online. Each showing moves the threshold 50 chances on.
class RateUsController : public eng::ComponentOf<RateUsController> {
public:
    static constexpr int kShowEvery = 50;
    static constexpr float kOverlayDelay = 1.0f;

    eng::ObjectRef overlay;
    eng::ObjectRef panel;
    std::string isRatedKey = "KEY_IsRated";
    std::string showRateUiKey = "KEY_ShowRateUI";
    std::string nextTimeShow = "KEY_NextTimeShow";

    const char* typeName() const override { return "RateUsController"; }
    const eng::CallTable* calls() const override;
    void onCloned(const eng::CloneMap& m) override;

    void ShowRateUI();
    void YesButton();
    void CancelButton();
    void HideOverlay();
};

// Builds the prompt as the last child of `canvas` (so it lies over everything built before it):
// the object "RateUsController" with the overlay "RateUsOverlay" and the panel "RateUsPanel", both
// hidden, the panel holding the buttons "YesButton" and "CancelButton". Yes also sends
// "RateAppBtn" to `canvas` (the store page), dropped if nothing there answers it. Hand the
// component to GameController::_rateUsController.
RateUsController& BuildRatePrompt(eng::Engine& e, eng::GameObject& canvas);
