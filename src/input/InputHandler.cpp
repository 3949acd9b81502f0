/*
 * Remembers where a press began, and on a later release measures the travel and sends the matching
 * message name to the target object. mouseDown carries the press from one update to the next.
 */
#include "src/input/InputHandler.h"

#include <cstdio>

#include "engine/core/Engine.h"

const char* InputHandler::Classify(eng::Vec2 swipe, float amount) {
    if (swipe.x < -amount) return "OnSwipeLeft";
    // With an amount of 1, a travel of 1.5 is a swipe to the right, while exactly 1 is a tap.
    if (swipe.x > amount) return "OnSwipeRight";
    return "OnTap";
}

std::string InputHandler::FormatSwipe(eng::Vec2 swipe) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f)", double(swipe.x), double(swipe.y));
    return buf;
}

void InputHandler::update() {
    eng::Engine& e = gameObject().engine();
    if (!MessageTarget) MessageTarget = &gameObject();
    const eng::Input& in = e.input();
    if (in.pointerDown) {
        mouseDown = true;
        firstPressPos = in.pointerPos;
    }
    // A release over a widget belongs to the widget; the press stays pending.
    if (in.pointerOverInterface()) return;
    if (!in.pointerUp || !mouseDown || !CAN_DETECT_INPUT) return;
    // The press is used up only here, so each one yields at most one message.
    mouseDown = false;
    secondPressPos = in.pointerPos;
    currentSwipe = secondPressPos - firstPressPos;
    if (auto* label = swipeDistanceText.get()) label->text = FormatSwipe(currentSwipe);
    const char* message = Classify(currentSwipe, swipeAmount);
    e.sendMessage(MessageTarget.get(), eng::Name(std::string_view(message)), {}, false);
    firstPressPos = {};
    secondPressPos = {};
}
