#include "src/scenes/StartUpScene.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/startup/Initializer.h"
#include "src/startup/My_Social_Initializer.h"

void buildStartUpScene(eng::Engine& engine) {
    auto& o = engine.createObject("Initializer");
    o.addComponent<Initializer>();
    o.addComponent<My_Social_Initializer>();

    // The look is free: the game's name on the day background.
    engine.createObject("Main Camera").addComponent<eng::Camera>().backgroundColor = {0.95f, 0.95f, 0.95f, 1};
    auto& canvas = engine.createObject("Canvas");
    canvas.addComponent<eng::RectTransform>();
    canvas.addComponent<eng::Canvas>();
    auto& title = engine.createObject("Title", &canvas);
    title.addComponent<eng::RectTransform>().sizeDelta = {500, 140};
    auto& text = title.addComponent<eng::Text>("TWIRQS", 96, eng::Color{0.35f, 0.35f, 0.35f, 1});
    text.raycastTarget = false;
}
