#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

// The touch variant of the input handler: four swipe directions and a tap, sent by name to
// MessageTarget. A press that began over the interface sends nothing unless it was a swipe.
class InputHandler1 : public eng::ComponentOf<InputHandler1> {
public:
    float minMovement = 0.4f;
    eng::ObjectRef MessageTarget;  // the handler's own object when none is set
    eng::Vec2 firstPressPos;
    eng::Vec2 secondPressPos;
    eng::Vec2 currentSwipe;
    bool isPointerOverUI = false;

    const char* typeName() const override { return "InputHandler1"; }
    void onCloned(const eng::CloneMap& m) override { MessageTarget.remap(m); }
    void update() override;

    // The first rule that holds: "OnSwipeUp", "OnSwipeDown", "OnSwipeLeft", "OnSwipeRight"; then
    // nothing (null) for a press over the interface, else "OnTap".
    static const char* Classify(eng::Vec2 swipe, float minMovement, bool overInterface);
};
