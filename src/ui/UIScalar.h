#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Fits an interface rectangle to the canvas when its object first becomes active: to the width
// and/or height of the object named "Canvas", or, byPercentage, its own size scaled by the
// canvas's ratio to the 640 by 960 reference.
//
// Our canvas is the 640 by 960 reference itself, letterboxed into any window, so the fit is the
// same on every screen: byPercentage keeps the size, the others give the canvas's full width or
// height. The component keeps the rule for any canvas that differs (a test, a later port).
class UIScalar : public eng::ComponentOf<UIScalar> {
public:
    static constexpr eng::Vec2 kReference{640, 960};

    bool onlyX = false;
    bool onlyY = false;
    bool byPercentage = false;

    const char* typeName() const override { return "UIScalar"; }
    void start() override;

    // The new size of a rectangle of own size `own` on a canvas of size `canvas`; onlyX wins when
    // both flags are set.
    static eng::Vec2 FitSize(eng::Vec2 canvas, eng::Vec2 own, bool onlyX, bool onlyY, bool byPercentage);
};
