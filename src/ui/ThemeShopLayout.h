#pragma once

namespace eng {
class GameObject;
}  // namespace eng
class UIController;

// The theme shop: the coins the player has and the theme cards.
class ThemeShopLayout {
public:
    static void Build(UIController& ui, eng::GameObject& canvas);
};
