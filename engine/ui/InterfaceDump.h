#pragma once
// The interface's part of the state dump, per object name (every interface object, inactive ones
// included, templates left out; of several objects with one name an active one wins, then the
// first found):
//   text:         Text strings
//   active:       the object's own active flag;  shown: active with all its parents
//   alpha:        CanvasGroup alpha, else Image alpha, else Text alpha
//   pos:          anchored position [x, y];  scale: local scale [x, y, z]
//   interactable: a Button's own flag, else a CanvasGroup's
//   clickable:    Buttons: whether a click would act now (group chain, active, enabled)
//   fill:         fill amount of radially filled Images
//   box:          shown Buttons: [left, top, width, height] of the rectangle as drawn, in the
//                 window's units (the page's CSS pixels) from the screen's top left corner
// Numbers are written at float precision (0.3f reads 0.3).
#include <nlohmann/json.hpp>

namespace eng {

class Engine;

class InterfaceDump {
public:
    // Adds the fields above to `ui` (an object), replacing any of the same names.
    static void fill(Engine& e, nlohmann::json& ui);
    static nlohmann::json build(Engine& e);
    // A float as the shortest decimal that reads back as the same float.
    static double number(float v);
};

}  // namespace eng
