#include "src/ui/CarouselLayout.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "src/game/GameConfig.h"
#include "src/ui/CharactersUI.h"
#include "src/ui/UIController.h"

CarouselLayout::Parts CarouselLayout::Build(UIController&, eng::GameObject& canvas, const GameConfig& config) {
    // The carousel's objects come with their own work: a layout rectangle for now.
    auto& e = canvas.engine();
    auto uiObject = [&](const char* name) -> eng::GameObject& {
        auto& o = e.createObject(name, &canvas);
        o.addComponent<eng::RectTransform>();
        return o;
    };
    auto& carousel = uiObject("CharactersUI").addComponent<CharactersUI>();
    carousel.Configure(config);
    auto& charUnlock = uiObject("btn_CharUnlock");
    charUnlock.setActive(false);
    return {carousel, charUnlock};
}
