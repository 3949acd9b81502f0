#pragma once

namespace eng {
class GameObject;
}  // namespace eng
class UIController;

// The tutorial's overlay over everything else: its hints for a first run.
class TutorialOverlayLayout {
public:
    static void Build(UIController& ui, eng::GameObject& canvas);
};
