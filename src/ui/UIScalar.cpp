#include "src/ui/UIScalar.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

eng::Vec2 UIScalar::FitSize(eng::Vec2 canvas, eng::Vec2 own, bool onlyX, bool onlyY, bool byPercentage) {
    const eng::Vec2 full = byPercentage ? eng::Vec2{canvas.x / kReference.x * own.x, canvas.y / kReference.y * own.y} : canvas;
    if (onlyX) return {full.x, own.y};
    if (onlyY) return {own.x, full.y};
    return full;
}

void UIScalar::start() {
    auto* own = gameObject().getComponent<eng::RectTransform>();
    eng::GameObject* canvasObject = gameObject().engine().find("Canvas");
    auto* canvas = canvasObject ? canvasObject->getComponent<eng::RectTransform>() : nullptr;
    if (!own || !canvas) return;
    // The canvas as laid out (a root canvas always spans the whole screen); our own rectangle's
    // size beyond its anchors, which is what a stretched rectangle is given.
    own->sizeDelta = FitSize(canvas->size(), own->sizeDelta, onlyX, onlyY, byPercentage);
}
