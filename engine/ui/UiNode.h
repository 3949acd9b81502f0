#pragma once
#include "engine/ui/UiFrame.h"

namespace eng {

class GameObject;
class Canvas;

// One interface object as a walk of its tree meets it: its laid-out frame and what the widget
// groups above it (and on it) make of it.
struct UiNode {
    GameObject* object = nullptr;
    Canvas* canvas = nullptr;  // the root canvas of the tree
    UiFrame frame;
    float alpha = 1;             // product of the enabled groups' alphas
    bool interactable = true;    // every enabled group is interactable
    bool blocksRaycasts = true;  // every enabled group blocks the pointer
};

}  // namespace eng
