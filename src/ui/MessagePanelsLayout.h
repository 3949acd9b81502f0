#pragma once

namespace eng {
class GameObject;
}  // namespace eng
class UIController;

// The small panels over the menu: need coins, no video, the prompt, the try-fast walkthrough
// (a note over the speed toggle, then a card to close it with) and the message dialog.
class MessagePanelsLayout {
public:
    static void Build(UIController& ui, eng::GameObject& canvas);
};
