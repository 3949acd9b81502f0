#pragma once
// Questions about the interface as drawn: what is under a canvas point, which button a press there
// goes to, where to click to reach a named element (the scenario runner's `click NAME`), and
// finding interface objects by name, inactive ones included.
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace eng {

class Engine;
class GameObject;
class Button;
struct UiNode;

class InterfaceQuery {
public:
    // The topmost element under the point that takes the pointer (an active, enabled Image or Text
    // with raycastTarget, no group above it blocking, drawn last among those containing the
    // point); null over nothing.
    static GameObject* hit(Engine& e, Vec2 canvasPoint);
    static bool pointerOver(Engine& e, Vec2 canvasPoint) { return hit(e, canvasPoint) != nullptr; }
    // Does this walked node take the pointer (group chain, widget flags)?
    static bool takesPointer(const UiNode& node);
    // Does it take a press at this canvas point: its rectangle, grown to the least touch size of
    // a button on the same object.
    static bool takesPointerAt(const UiNode& node, Vec2 canvasPoint);
    // The button a press on this element goes to: the nearest enabled Button on it or above it.
    static Button* buttonFor(GameObject* element);

    // An object by name: an active one if there is one, otherwise an inactive one (templates and
    // what is inside them are never found).
    static GameObject* findByName(Engine& e, std::string_view name);

    // A canvas point where a press reaches `target` as a real one would: the topmost element there
    // is `target` or below it and passes the press to the same button. False when no such point
    // exists (inactive, covered, nothing that takes the pointer). Whether the button would act on
    // the click (interactable) does not matter here.
    static bool clickPoint(GameObject& target, Vec2& out);
    // The same by name, trying every object of that name; `why` says what went wrong.
    static bool clickPoint(Engine& e, std::string_view name, Vec2& out, std::string& why);

    // Brings the anchored positions and transforms of every drawn tree into agreement.
    static void syncLayout(Engine& e);
};

}  // namespace eng
