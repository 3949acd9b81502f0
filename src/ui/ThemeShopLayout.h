#pragma once
#include <vector>

#include "engine/core/Ref.h"

namespace eng {
class GameObject;
}  // namespace eng
class Themes;
class UIController;
struct GameConfig;

// The theme shop: the coins the player has and one card per theme, which the theme controller
// takes as its cards.
class ThemeShopLayout {
public:
    static std::vector<eng::Ref<Themes>> Build(UIController& ui, eng::GameObject& canvas, const GameConfig& config);
};
