#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Scales a world picture (a background) to the main camera's view at start-up: to its width, its
// height, or both (stretched), keeping the picture's proportions on request.
//
// The view always has the canvas's 640 by 960 shape (the window letterboxes it), so one fit at
// start-up holds for the whole run on every screen.
class BackgroundScalar : public eng::ComponentOf<BackgroundScalar> {
public:
    bool onlyX = false;
    bool onlyY = false;
    bool maintainRatio = false;

    const char* typeName() const override { return "BackgroundScalar"; }
    const eng::CallTable* calls() const override;
    void start() override;

    // Gives the sprite renderer the picture at `path` when one is given, then fits it.
    void UpdateAndScaleBG(const std::string& path);

    // The scale (x, y) that fits a picture of `picture` world units to a view of `view` world units.
    static eng::Vec2 FitScale(eng::Vec2 picture, eng::Vec2 view, bool onlyX, bool onlyY, bool maintainRatio);
};
