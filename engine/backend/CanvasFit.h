#pragma once
#include "engine/core/Math.h"

namespace eng {

// Where the canvas sits in a window. The screen (ScreenShape) of a window's shape fills it
// whole; a screen of another shape (a replay recorded on another one) is fitted in, centred,
// with bars on the two other sides. Window coordinates have their origin top left; canvas
// coordinates have theirs bottom left.
struct CanvasFit {
    float x = 0, y = 0;  // top left corner of the 640 by 960 reference in the window
    float width = 640, height = 960;
    float scale = 1;  // window units per canvas unit
    // The screen's rectangle in the window.
    float viewX = 0, viewY = 0, viewWidth = 640, viewHeight = 960;

    // The window's own screen.
    static CanvasFit fit(float windowWidth, float windowHeight);
    // The screen from viewMin to viewMax (canvas units) in this window.
    static CanvasFit fit(float windowWidth, float windowHeight, Vec2 viewMin, Vec2 viewMax);

    Vec2 windowToCanvas(Vec2 p) const;
    Vec2 canvasToWindow(Vec2 c) const;
};

}  // namespace eng
