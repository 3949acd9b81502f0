#pragma once

namespace eng {
class GameObject;
}  // namespace eng
class UIController;

// The menu itself: header (coins, free coins, gift, day/night), the score lines, the speed
// toggle, the footer with the settings drawer, and the tap-to-start hint. Every widget is an
// object named after the UIController field that holds it, or after the operation its button
// calls when no field holds it; the builders bind the fields as they go.
class MainMenuLayout {
public:
    // Returns the gift button's object, which the scene gives the gift's component.
    static eng::GameObject& Build(UIController& ui, eng::GameObject& canvas);
};
