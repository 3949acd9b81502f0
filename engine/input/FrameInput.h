#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace eng {

// Everything a backend reads from the outside world for one frame. Positions are in canvas
// units (640 by 960, origin bottom left), already mapped from the window.
struct FrameInput {
    bool pointerDown = false;  // the primary pointer (left button or first touch) went down
    bool pointerUp = false;    // ... went up
    bool pointerHeld = false;  // ... is held at the end of the frame
    Vec2 pointerPos{320, 480};
    bool pressKey = false;  // Space or Enter went down: a press where no widget is
    bool backKey = false;   // Escape or a phone's back key went down
    // Application events, delivered in step 1 of the frame.
    bool focusLost = false;
    bool focusGained = false;
    bool paused = false;  // minimised / sent to the background
    bool resumed = false;
    bool quit = false;
};

}  // namespace eng
