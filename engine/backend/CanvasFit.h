#pragma once
#include "engine/core/Math.h"

namespace eng {

// Where the 640 by 960 canvas sits in a window: the largest rectangle of that shape that fits,
// centred, with bars on the two other sides. Window coordinates have their origin top left;
// canvas coordinates have theirs bottom left.
struct CanvasFit {
    float x = 0, y = 0;             // top left corner of the canvas in the window
    float width = 640, height = 960;
    float scale = 1;                // window units per canvas unit

    static CanvasFit fit(float windowWidth, float windowHeight);

    Vec2 windowToCanvas(Vec2 p) const;
    Vec2 canvasToWindow(Vec2 c) const;
};

}  // namespace eng
