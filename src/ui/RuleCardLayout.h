#pragma once

namespace eng {
class GameObject;
}  // namespace eng

// The rule card over the menu: a dimmed full-screen button with a card holding the mode's name,
// its rule and "Tap to play".
class RuleCardLayout {
public:
    static void Build(eng::GameObject& canvas);
};
