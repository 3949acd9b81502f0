#pragma once
#include "engine/core/Math.h"

namespace eng {

// The primary pointer and the back key as the game sees them during one frame.
struct Input {
    bool pointerDown = false;  // went down this frame
    bool pointerUp = false;    // went up this frame
    bool pointerHeld = false;
    Vec2 pointerPos{320, 480};  // canvas units, origin bottom left
    bool backKey = false;
    // A press from Space or Enter counts as a pointer press where no widget is.
    bool keyPress = false;
    bool overInterface = false;  // the pointer is over an element that takes it (set by the interface)

    bool pointerOverInterface() const { return overInterface && !keyPress; }
};

}  // namespace eng
