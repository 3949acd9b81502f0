#pragma once

namespace eng {
class GameObject;
}  // namespace eng
class UIController;

// The gift's overlay over the menu: what a collected gift shows.
class GiftOverlayLayout {
public:
    static void Build(UIController& ui, eng::GameObject& canvas);
};
