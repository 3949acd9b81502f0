/*
 * Fits a background to the camera's view by setting its object's scale. start() takes the same
 * path as the callable UpdateAndScaleBG, with an empty path that keeps the renderer's own picture,
 * and FitScale does the arithmetic without touching any object.
 */
#include "src/ui/BackgroundScalar.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

const eng::CallTable* BackgroundScalar::calls() const {
    static const eng::CallTable table{
        eng::call<&BackgroundScalar::UpdateAndScaleBG>("UpdateAndScaleBG"),
    };
    return &table;
}

void BackgroundScalar::start() { UpdateAndScaleBG({}); }

eng::Vec2 BackgroundScalar::FitScale(eng::Vec2 picture, eng::Vec2 view, bool onlyX, bool onlyY, bool maintainRatio) {
    // With both flags set the width wins. A picture 320 wide in a view 640 wide gives x = 2, so
    // {2, 2} with the ratio kept and {2, 1} without.
    if (onlyX) {
        float x = view.x / picture.x;
        return {x, maintainRatio ? x : 1.0f};
    }
    if (onlyY) {
        float y = view.y / picture.y;
        return {maintainRatio ? y : 1.0f, y};
    }
    return {view.x / picture.x, view.y / picture.y};
}

void BackgroundScalar::UpdateAndScaleBG(const std::string& path) {
    auto* renderer = gameObject().getComponent<eng::SpriteRenderer>();
    if (!renderer) return;
    // A path that holds no picture leaves the renderer with none.
    if (!path.empty()) renderer->sprite = path;
    auto& t = transform();
    // Reset ahead of the checks below, so that a call that finds no picture also drops the fit of
    // an earlier one.
    t.localScale = {1, 1, 1};
    const eng::Vec2 size = renderer->worldSize();
    auto* camera = eng::Camera::main(gameObject().engine());
    // Nothing to fit without a picture or a view: the scale stays 1 rather than infinite.
    if (!camera || !(size.x > 0) || !(size.y > 0)) return;
    const eng::Vec2 s = FitScale(size, camera->viewSize(), onlyX, onlyY, maintainRatio);
    t.localScale = {s.x, s.y, 1};
}
