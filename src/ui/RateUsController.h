#pragma once
#include "engine/core/Component.h"

// The rate prompt, offered by the post-run schedule between adverts.
class RateUsController : public eng::ComponentOf<RateUsController> {
public:
    bool promptShown = false;

    const char* typeName() const override { return "RateUsController"; }
    const eng::CallTable* calls() const override;

    // Counts a chance of the prompt and shows it when its thresholds allow.
    void ShowRateUI();
};
