#pragma once
// A small interface scene for the tests: a root canvas and widgets placed by rectangle.
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace uitest {

struct UiScene {
    eng::Engine& engine;
    eng::GameObject* canvas = nullptr;

    explicit UiScene(eng::Engine& e, int sortOrder = 0) : engine(e) {
        canvas = &e.createObject("Canvas");
        canvas->addComponent<eng::RectTransform>();
        canvas->addComponent<eng::Canvas>().sortOrder = sortOrder;
    }

    // A fixed-size rectangle anchored at the parent's centre, its pivot at its own centre.
    eng::GameObject& box(const std::string& name, eng::Vec2 pos, eng::Vec2 size, eng::GameObject* parent = nullptr) {
        auto& o = engine.createObject(name, parent ? parent : canvas);
        auto& rt = o.addComponent<eng::RectTransform>();
        rt.anchoredPosition = pos;
        rt.sizeDelta = size;
        return o;
    }
    eng::Image& image(const std::string& name, eng::Vec2 pos, eng::Vec2 size, eng::GameObject* parent = nullptr) {
        return box(name, pos, size, parent).addComponent<eng::Image>();
    }
    // A button with an image that takes the pointer; counts its clicks.
    eng::Button& button(const std::string& name, eng::Vec2 pos, eng::Vec2 size, int* clicks, eng::GameObject* parent = nullptr) {
        auto& o = box(name, pos, size, parent);
        o.addComponent<eng::Image>();
        auto& b = o.addComponent<eng::Button>();
        if (clicks) b.addListener([clicks] { ++*clicks; });
        return b;
    }
};

// Canvas points: the centre of the canvas is (320, 480).
constexpr eng::Vec2 at(float dx, float dy) { return {320 + dx, 480 + dy}; }

inline eng::FrameInput press(eng::Vec2 p) {
    eng::FrameInput in;
    in.pointerDown = in.pointerHeld = true;
    in.pointerPos = p;
    return in;
}
inline eng::FrameInput hold(eng::Vec2 p) {
    eng::FrameInput in;
    in.pointerHeld = true;
    in.pointerPos = p;
    return in;
}
inline eng::FrameInput release(eng::Vec2 p) {
    eng::FrameInput in;
    in.pointerUp = true;
    in.pointerPos = p;
    return in;
}

}  // namespace uitest
