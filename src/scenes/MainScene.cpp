#include "src/scenes/MainScene.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "src/ads/Ads_Controller.h"
#include "src/game/GameConfig.h"
#include "src/game/GameController.h"
#include "src/rewards/GiftsController.h"
#include "src/rewards/NotificationController.h"
#include "src/services/AchievementController.h"
#include "src/startup/AudioController.h"
#include "src/themes/DayNightController.h"
#include "src/themes/ThemeController.h"
#include "src/tutorial/TutorialController.h"
#include "src/tutorial/TutorialManager.h"
#include "src/ui/CharactersUI.h"
#include "src/ui/LogoAnimation.h"
#include "src/ui/RateUsController.h"
#include "src/ui/UIController.h"
#include "src/ui/_321.h"
#if __has_include("src/input/InputHandler.h")
#include "src/input/InputHandler.h"
#define TWQ_HAVE_INPUT 1
#endif

void buildMainScene(eng::Engine& e, const GameConfig& config) {
    // The game controller first: it starts before the others read its state.
    auto& controllers = e.createObject("Controllers");
    auto& gc = controllers.addComponent<GameController>();
    GameController::GAME_LINK_ANDROID = config.storePageLink;
    GameController::SOCIAL_PAGE_LINK = config.socialPageLink;

    auto& camera = e.createObject("Main Camera");
    camera.addComponent<eng::Camera>();

    auto& canvas = e.createObject("Canvas");
    canvas.addComponent<eng::RectTransform>();
    canvas.addComponent<eng::Canvas>();
    auto& ui = canvas.addComponent<UIController>();
    ui.CreateWidgets();
    if (auto* countdown = ui._321.object.get()) countdown->addComponent<_321>();

    // Interface objects whose widgets come with their own work: a layout rectangle for now.
    auto uiObject = [&](const char* name) -> eng::GameObject& {
        auto& o = e.createObject(name, &canvas);
        o.addComponent<eng::RectTransform>();
        return o;
    };
    auto& charUnlock = uiObject("btn_CharUnlock");
    charUnlock.setActive(false);
    auto& carousel = uiObject("CharactersUI").addComponent<CharactersUI>();
    carousel.Configure(config);
    auto& logo = uiObject("LogoAnimation").addComponent<LogoAnimation>();
    auto& gifts = uiObject("GiftsBtn").addComponent<GiftsController>();
    auto& rate = uiObject("RateUsController").addComponent<RateUsController>();

    e.createObject("AudioController").addComponent<AudioController>();
    // The advert mediation outlives scene changes; a second main scene keeps the first one's.
    if (!Ads_Controller::instance) {
        auto& ads = e.createObject("Ads_Controller");
        ads.addComponent<Ads_Controller>();
        e.keepAcrossLoads(&ads);
    }
    auto& themes = e.createObject("ThemeController").addComponent<ThemeController>();
    themes.Configure(config);
    auto& dayNight = e.createObject("DayNightController").addComponent<DayNightController>();
    auto& tutorial = e.createObject("TutorialManager").addComponent<TutorialManager>();
    e.createObject("TutorialController").addComponent<TutorialController>();
    auto& achievements = e.createObject("AchievementController").addComponent<AchievementController>();
    achievements.Configure(config);
    e.createObject("NotificationController").addComponent<NotificationController>();
    e.createObject("EventSystem").addComponent<eng::EventSystem>();
#ifdef TWQ_HAVE_INPUT
    // Taps and swipes go to the interface controller.
    e.createObject("InputHandler").addComponent<InputHandler>().MessageTarget = &canvas;
#endif

    gc.uiController = &ui;
    gc.achievementController = &achievements;
    gc.logoAnimation = &logo;
    gc._tutorialManager = &tutorial;
    gc.btn_CharUnlock = &charUnlock;
    gc._rateUsController = &rate;
    gc.dayNightController = &dayNight;
    for (auto [toggle, widget] : {std::pair{&gc.DayNightToggle, &ui.DayNightToggle},
                                  std::pair{&gc.RelaxNormalToggle, &ui.RelaxNormalToggle}}) {
        if (auto* o = widget->object.get()) toggle->animator = o->getComponent<eng::Animator>();
        toggle->group = widget->group;
    }

    ui.gameController = &gc;
    ui.charactersUI = &carousel;
    ui.giftsController = &gifts;
}
