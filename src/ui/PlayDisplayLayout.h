#pragma once

namespace eng {
class GameObject;
}  // namespace eng
class UIController;

// Behind the menu: the menu's tint, the tik-tok centre picture and the in-run figures.
class PlayDisplayLayout {
public:
    static void Build(UIController& ui, eng::GameObject& canvas);
};
