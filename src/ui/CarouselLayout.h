#pragma once

namespace eng {
class GameObject;
}  // namespace eng
class CharactersUI;
class UIController;
struct GameConfig;

// The character carousel under the title and its play/unlock button.
class CarouselLayout {
public:
    struct Parts {
        CharactersUI& carousel;
        eng::GameObject& unlockButton;  // "btn_CharUnlock"
    };
    static Parts Build(UIController& ui, eng::GameObject& canvas, const GameConfig& config);
};
