#pragma once

namespace eng {
class GameObject;
}  // namespace eng
class UIController;

// The panels over a run: the save-me offer and the pause menu.
class RunPanelsLayout {
public:
    static void Build(UIController& ui, eng::GameObject& canvas);
};
