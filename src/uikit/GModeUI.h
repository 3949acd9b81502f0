#pragma once
#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

// Marks an interface object as a panel that pops up. Show swells it in with an elastic ease (one
// that does not overshoot with reduce motion) and leaves it at 1.2; Hide takes it away at once and back to scale 1, so the next Show swells again.
class GModeUI : public eng::ComponentOf<GModeUI> {
public:
    static constexpr float kShownScale = 1.2f;
    static constexpr float kShowDuration = 0.4f;
    static constexpr float kShowAmplitude = 1.5f;
    static constexpr float kShowPeriod = 0.5f;

    const char* typeName() const override { return "GModeUI"; }
    const eng::CallTable* calls() const override;
    // A copy has no swell of its own yet.
    void onCloned(const eng::CloneMap&) override { swell_ = {}; }

    void Show();
    void Hide();
    // Bound to the panel's own close button.
    void CloseBtn();

private:
    // The swell of the last Show: a Hide in its middle stops it, or it would go on and leave the
    // hidden panel at 1.2.
    eng::TweenHandle swell_;
};
