#pragma once

namespace eng {
class GameObject;
}  // namespace eng
class TutorialManager;
class TutorialController;

// The tutorial's widgets, over the play field and the menu and under the panels that can come
// up during it: the instruction line (`_messageText`), the praise (`_appraisalText`), the
// "Got it" and skip buttons, the right/wrong demonstration of the halt, and the step counter's
// objects. Everything is hidden until the tutorial shows it; each object is named after the
// field that holds it.
class TutorialOverlayLayout {
public:
    static void Build(TutorialManager& manager, TutorialController& counter, eng::GameObject& canvas);
};
