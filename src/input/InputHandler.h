#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// Turns one press and release of the primary pointer into "OnTap", "OnSwipeLeft" or
// "OnSwipeRight", sent by name to MessageTarget (the interface controller's object in the main
// scene). Only the horizontal travel is looked at. The ball does not go through here: it reads
// the pointer itself.
class InputHandler : public eng::ComponentOf<InputHandler> {
public:
    static inline InputHandler* _instance = nullptr;

    eng::ObjectRef MessageTarget;           // the handler's own object when none is set
    float swipeAmount = 1;                  // horizontal travel, in canvas units, beyond which a release is a swipe
    eng::Ref<eng::Text> swipeDistanceText;  // diagnostic label: the last swipe vector
    bool CAN_DETECT_INPUT = true;           // releases are classified only while set
    bool mouseDown = false;                 // a press seen and not yet used; others clear it to drop it
    eng::Vec2 firstPressPos;
    eng::Vec2 secondPressPos;
    eng::Vec2 currentSwipe;

    const char* typeName() const override { return "InputHandler"; }
    void onCloned(const eng::CloneMap& m) override {
        MessageTarget.remap(m);
        swipeDistanceText.remap(m);
    }
    void awake() override { _instance = this; }
    void onDestroy() override {
        if (_instance == this) _instance = nullptr;
    }
    void update() override;

    // The message for a release at `swipe` from its press: beyond ±swipeAmount horizontally a
    // swipe, anything else (the bounds included) a tap.
    static const char* Classify(eng::Vec2 swipe, float swipeAmount);
    // "(x, y)" with one decimal each.
    static std::string FormatSwipe(eng::Vec2 swipe);
};
