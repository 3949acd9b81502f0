/*
 * Keeps the start of a press, and on release logs the horizontal travel, classifies the whole
 * vector and sends the resulting name, if there is one.
 */
#include "src/input/InputHandler1.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

const char* InputHandler1::Classify(eng::Vec2 s, float minMovement, bool overInterface) {
    // Vertical swipes need a nearly straight path. With a minMovement of 0.4, (0.2, 30) is up,
    // (-200, 30) fails that test and is left, and (100, 30) fits no swipe and ends as a tap.
    if (s.y > minMovement && s.x > -0.5f && s.x < 0.5f) return "OnSwipeUp";
    if (s.y < -minMovement && s.x > -0.5f && s.x < 0.5f) return "OnSwipeDown";
    if (s.x < -150 && s.y > -200 && s.y < 200) return "OnSwipeLeft";
    if (s.x > 150 && s.y > -200 && s.y < 200) return "OnSwipeRight";
    if (overInterface) return nullptr;
    return "OnTap";
}

void InputHandler1::update() {
    eng::Engine& e = gameObject().engine();
    if (!MessageTarget) MessageTarget = &gameObject();
    const eng::Input& in = e.input();
    if (in.pointerDown) {
        firstPressPos = in.pointerPos;
        // One pointer stands for every touch.
        if (in.pointerOverInterface()) isPointerOverUI = true;
    }
    if (!in.pointerUp) return;
    secondPressPos = in.pointerPos;
    currentSwipe = secondPressPos - firstPressPos;
    char line[32];
    std::snprintf(line, sizeof line, "%g", double(currentSwipe.x));
    eng::log().info(line);
    if (const char* message = Classify(currentSwipe, minMovement, isPointerOverUI))
        e.sendMessage(MessageTarget.get(), eng::Name(std::string_view(message)), {}, false);
    // Cleared on release, so the next press is judged by its own start.
    isPointerOverUI = false;
}
