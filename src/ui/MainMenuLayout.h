#pragma once

namespace eng {
class Engine;
class GameObject;
}  // namespace eng
class UIController;

// The main scene's interface on the 640 by 960 canvas, built in three layers so that the scene can
// put other widgets between them (the logo, the carousel, the countdown). Every widget is an object
// named after the UIController field that holds it, or after the operation its button calls when
// no field holds it; the builders bind the fields as they go.
class MainMenuLayout {
public:
    // Behind the menu: the menu's tint, the tik-tok centre picture and the in-run figures.
    static void BuildPlayDisplay(UIController& ui, eng::GameObject& canvas);
    // The menu itself: header (coins, free coins, gift, day/night), the score lines, the speed
    // toggle, the footer with the settings drawer, and the tap-to-start hint. Returns the gift
    // button's object, which the scene gives the gift's component.
    static eng::GameObject& BuildMenu(UIController& ui, eng::GameObject& canvas);
    // Over the menu: the panels (modes, theme shop, coins shop, no video, prompt, the try-fast
    // walkthrough, save-me and pause). The mode buttons call the game controller on `controllers`.
    static void BuildPanels(UIController& ui, eng::GameObject& canvas, eng::GameObject* controllers);
};
