#pragma once
#include "engine/core/Component.h"

// The timed coin gift on the main menu's gift button. The countdown comes with the gift work.
class GiftsController : public eng::ComponentOf<GiftsController> {
public:
    static constexpr int kGiftPeriod = 300;
    int remainingTime = 0;  // seconds until the gift is ready
    int timeReferenceUpdates = 0;

    const char* typeName() const override { return "GiftsController"; }
    // Re-reads the wall clock after the app comes back.
    void UpdateTimeReference() { ++timeReferenceUpdates; }
};
