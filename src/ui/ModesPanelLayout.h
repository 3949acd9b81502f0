#pragma once

namespace eng {
class GameObject;
}  // namespace eng
class UIController;

// The modes panel: one button per mode, each calling the game controller on `controllers`.
class ModesPanelLayout {
public:
    static void Build(UIController& ui, eng::GameObject& canvas, eng::GameObject* controllers);
};
