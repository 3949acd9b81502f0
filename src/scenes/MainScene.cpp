#include "src/scenes/MainScene.h"
#include "src/share/RunPath.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "src/ads/Ads_Controller.h"
#include "src/config/GameConfig.h"
#include "src/daily/DailyRun.h"
#include "src/game/GameController.h"
#include "src/input/InputHandler.h"
#include "src/rewards/GiftsController.h"
#include "src/rewards/NotificationController.h"
#include "src/scenes/AdsScene.h"
#include "src/services/AchievementController.h"
#include "src/services/NativeScreens.h"
#include "src/startup/AudioController.h"
#include "src/themes/DayNightController.h"
#include "src/themes/DayNightThemeController.h"
#include "src/themes/NightLook.h"
#include "src/themes/ThemeController.h"
#include "src/tutorial/TutorialController.h"
#include "src/tutorial/TutorialManager.h"
#include "src/ui/CarouselLayout.h"
#include "src/ui/CharactersUI.h"
#include "src/ui/DailyMenuLayout.h"
#include "src/ui/GiftOverlayLayout.h"
#include "src/ui/LogoAnimation.h"
#include "src/ui/MainMenuLayout.h"
#include "src/ui/MessagePanelsLayout.h"
#include "src/ui/ModesPanelLayout.h"
#include "src/ui/PlayDisplayLayout.h"
#include "src/ui/RateUsController.h"
#include "src/ui/RuleCardLayout.h"
#include "src/ui/RunPanelsLayout.h"
#include "src/ui/ThemeShopLayout.h"
#include "src/ui/TutorialOverlayLayout.h"
#include "src/ui/UIController.h"
#include "src/ui/_321.h"
#include "src/uikit/GModeUI.h"

void buildMainScene(eng::Engine& e, const GameConfig& config) {
    // The game controller first: it starts before the others read its state.
    auto& controllers = e.createObject("Controllers");
    auto& gc = controllers.addComponent<GameController>();
    GameController::GAME_LINK_ANDROID = config.storePageLink;
    GameController::SOCIAL_PAGE_LINK = config.socialPageLink;
    auto& daily = controllers.addComponent<DailyRun>();
    daily.rewardBase = config.daily.rewardBase;
    daily.rewardStep = config.daily.rewardStep;
    daily.rewardCap = config.daily.rewardCap;

    auto& camera = e.createObject("Main Camera");
    camera.addComponent<eng::Camera>();

    // The interface, bottom layer first: later children are drawn over earlier ones.
    auto& canvas = e.createObject("Canvas");
    canvas.addComponent<eng::RectTransform>();
    canvas.addComponent<eng::Canvas>();
    auto& ui = canvas.addComponent<UIController>();
    PlayDisplayLayout::Build(ui, canvas);
    auto& logo = BuildLogo(e, canvas);
    auto& giftButton = MainMenuLayout::Build(ui, canvas);
    if (auto* menu = ui.MainMenuCanvas.object.get()) DailyMenuLayout::Build(daily, *menu);
    auto& gifts = giftButton.addComponent<GiftsController>();
    gifts.gameController = &gc;
    GiftOverlayLayout::Build(gifts, giftButton);
    auto [carousel, charUnlock] = CarouselLayout::Build(ui, canvas, config);
    // The open settings drawer stands over the carousel, its button and the tap hint, so its
    // buttons and their names are never hidden; the follow panel stays over the menu.
    if (auto* menu = ui.MainMenuCanvas.object.get()) menu->setAsLastSibling();
    if (auto* follow = ui.followMenu.get()) follow->gameObject().setAsLastSibling();
    ModesPanelLayout::Build(ui, canvas, &controllers);
    auto themeCards = ThemeShopLayout::Build(ui, canvas, config);
    MessagePanelsLayout::Build(ui, canvas);
    RuleCardLayout::Build(canvas);
    // The tutorial's widgets over the play field and the menu, under the panels that can come
    // up during it (the pause menu).
    auto& tutorial = e.createObject("TutorialManager").addComponent<TutorialManager>();
    tutorial._gameController = &gc;
    auto& counter = e.createObject("TutorialController").addComponent<TutorialController>();
    counter.gameController = &gc;
    TutorialOverlayLayout::Build(tutorial, counter, canvas);
    RunPanelsLayout::Build(ui, canvas);
    ui._321.Bind(Build321(e, canvas).gameObject());
    auto& rate = BuildRatePrompt(e, canvas);

    e.createObject("AudioController").addComponent<AudioController>();
    // The advert mediation outlives scene changes; a second main scene keeps the first one's.
    if (!Ads_Controller::instance) {
        auto& ads = e.createObject("Ads_Controller");
        ads.addComponent<Ads_Controller>();
        e.keepAcrossLoads(&ads);
    }
    buildAdverts(e, config);
    buildNativeScreens(e, config);
    auto& themes = e.createObject("ThemeController").addComponent<ThemeController>();
    themes.Configure(config);
    themes.themes = std::move(themeCards);
    auto& dayNight = e.createObject("DayNightController").addComponent<DayNightController>();
    auto& achievements = e.createObject("AchievementController").addComponent<AchievementController>();
    achievements.Configure(config);
    // The reminders outlive scene changes too; a second main scene keeps the first one's.
    if (!NotificationController::_instance) e.createObject("NotificationController").addComponent<NotificationController>();
    e.createObject("EventSystem").addComponent<eng::EventSystem>();
    // The way the ball goes in each run, for the share card.
    e.createObject("RunPath").addComponent<RunPath>();
    // Taps and swipes go to the interface controller.
    auto& input = e.createObject("InputHandler").addComponent<InputHandler>();
    input.MessageTarget = &canvas;

    // The world's ground and everything the interface shows change with the look; the switch,
    // made by now, has read the stored one.
    DayNightThemeController::Add(camera, DayNightThemeController::ObjectType::Camera, NightLook::kDayBackground,
                                 NightLook::kNightBackground);
    NightLook::Attach(canvas);

    gc.uiController = &ui;
    gc.achievementController = &achievements;
    gc.logoAnimation = &logo;
    gc._tutorialManager = &tutorial;
    gc.btn_CharUnlock = &charUnlock;
    gc._rateUsController = &rate;
    gc.dayNightController = &dayNight;
    for (auto [toggle, widget] :
         {std::pair{&gc.DayNightToggle, &ui.DayNightToggle}, std::pair{&gc.RelaxNormalToggle, &ui.RelaxNormalToggle}}) {
        if (auto* o = widget->object.get()) toggle->animator = o->getComponent<eng::Animator>();
        toggle->group = widget->group;
    }

    ui.gameController = &gc;
    ui.charactersUI = &carousel;
    carousel.gameController = &gc;
    ui.giftsController = &gifts;
    ui._inputHandler = &input;
}
