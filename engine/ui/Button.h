#pragma once
// A clickable widget. A click is a press and a release of the pointer over the same button: the
// element under the pointer that takes it (an Image or Text with raycastTarget, on the button's
// object or below it) passes the press up to the nearest enabled button above it. The button acts
// only if it is interactable and so is every widget group above it; a button that cannot act still
// takes the click, so nothing behind it gets it. The EventSystem delivers clicks.
//
// Listeners are plain functions (not copied meaningfully by templates, as they capture what they
// capture); calls by name bound with bindCall are remapped when a template is copied.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Arg.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {

class Button : public ComponentOf<Button> {
public:
    bool interactable = true;
    // While the pointer holds the button down over it, the Image and Text of the button's object
    // are drawn multiplied by this.
    bool tintWhilePressed = true;
    Color pressedTint{0.78f, 0.78f, 0.78f, 1};
    // A finger's width in reference-canvas units: 44 CSS px on a phone 360 px wide, the narrowest
    // the canvas's 640 units are fitted to.
    static constexpr float kFingerSize = 80;
    // The least size of the area a press takes, in the button's own units, centred on its
    // rectangle: a button drawn smaller than a finger still takes a press a finger's width
    // around it. Zero: just its rectangle.
    Vec2 touchSize{kFingerSize, kFingerSize};

    const char* typeName() const override { return "Button"; }
    ComponentKind kind() const override { return ComponentKind::Button; }

    void addListener(std::function<void()> f) { listeners_.push_back(std::move(f)); }
    void removeAllListeners() {
        listeners_.clear();
        calls_.clear();
    }
    // On click, sends the operation by name to the target object (a receiver is required).
    void bindCall(GameObject* target, std::string op);
    void bindCall(GameObject* target, std::string op, int arg);
    void bindCall(GameObject* target, std::string op, float arg);
    void bindCall(GameObject* target, std::string op, bool arg);
    void bindCall(GameObject* target, std::string op, std::string arg);

    // Interactable here and through every enabled widget group above, active and enabled.
    bool isClickable() const;
    // Runs the listeners and the bound calls now, as a click does (whether or not it could be
    // clicked). A listener may destroy the button; the rest then do not run.
    void click();
    // Held down by the pointer, with the pointer over it.
    bool isHeld() const { return held_; }

    void onCloned(const CloneMap& m) override;
    void onDisable() override { held_ = false; }

private:
    friend class EventSystem;
    struct BoundCall {
        ObjectRef target;
        std::string op;
        ArgKind kind = ArgKind::None;
        std::string s;
        int i = 0;
        float f = 0;
        bool b = false;
    };
    std::vector<std::function<void()>> listeners_;
    std::vector<BoundCall> calls_;
    bool held_ = false;
};

template <>
inline constexpr ComponentKind kindOf<Button> = ComponentKind::Button;

}  // namespace eng
