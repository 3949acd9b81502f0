/*
 * Assembles the advert objects under one root kept across scene loads: the mediator, four network
 * adapters beneath it, and an overlay with a title, a countdown and a close button. buildAdverts
 * takes the mediator from Ads_Controller::instance or creates it, hands it the current game
 * controller, then attaches the adapters, some of them filled from the config. BuildOverlay comes
 * near the end, and the object it makes doubles as the mark that a mediator is already equipped,
 * so a repeated call stops early.
 */
#include "src/scenes/AdsScene.h"

#include "engine/core/Engine.h"
#include "engine/platform/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/ads/Ads_Controller.h"
#include "src/ads/AdvertOverlay.h"
#include "src/ads/AdvertSettings.h"
#include "src/ads/Alpha_Controller.h"
#include "src/ads/Bravo_Controller.h"
#include "src/ads/Charlie_Controller.h"
#include "src/ads/Delta_Controller.h"
#include "src/config/GameConfig.h"
#include "src/game/GameController.h"

namespace {

// Above every canvas of the game.
constexpr int kOverlaySortOrder = 1000;

eng::GameObject& Widget(eng::Engine& e, eng::GameObject& parent, const char* name, eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size) {
    auto& o = e.createObject(name, &parent);
    auto& rt = o.addComponent<eng::RectTransform>();
    rt.setAnchors(anchor);
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return o;
}

void BuildOverlay(eng::Engine& e, eng::GameObject& parent, float advertLength) {
    auto& root = e.createObject("AdvertOverlay", &parent);
    root.addComponent<eng::RectTransform>();
    root.addComponent<eng::Canvas>().sortOrder = kOverlaySortOrder;

    // The backdrop takes the pointer everywhere: the game below gets no press while it shows.
    auto& screen = Widget(e, root, "AdvertScreen", {0.5f, 0.5f}, {0, 0}, {640, 960});
    screen.getComponent<eng::RectTransform>()->stretch();
    screen.addComponent<eng::Image>(eng::Color{0.07f, 0.08f, 0.10f, 0.97f});

    auto& title = Widget(e, screen, "AdvertTitle", {0.5f, 0.5f}, {0, 80}, {560, 80});
    auto& titleText = title.addComponent<eng::Text>("", 34, eng::Color{0.95f, 0.95f, 0.95f, 1});
    titleText.raycastTarget = false;
    auto& count = Widget(e, screen, "AdvertCountdown", {0.5f, 0.5f}, {0, -20}, {560, 60});
    auto& countText = count.addComponent<eng::Text>("", 30, eng::Color{0.75f, 0.75f, 0.78f, 1});
    countText.raycastTarget = false;

    auto& close = Widget(e, screen, "AdvertCloseBtn", {1, 1}, {-60, -60}, {72, 72});
    close.addComponent<eng::Image>(eng::Color{0.95f, 0.95f, 0.95f, 1}, "Icons/Close").preserveAspect = true;
    // The button is bound to the root object and a method name, not to a component, so this can
    // stand before AdvertOverlay is added to the root below.
    close.addComponent<eng::Button>().bindCall(&root, "Close");
    // Hiding the screen hides its title, countdown and button too, while the root that carries
    // AdvertOverlay stays active.
    screen.setActive(false);

    auto& overlay = root.addComponent<AdvertOverlay>();
    overlay.advertLength = advertLength;
    overlay.screen = &screen;
    overlay.title = &titleText;
    overlay.countdown = &countText;
}

}  // namespace

void buildAdverts(eng::Engine& e, const GameConfig& config) {
    Ads_Controller* existing = Ads_Controller::instance;
    // This name must match the object made in BuildOverlay; if they differ, a repeated call adds a
    // second set of adapters. The game controller is set again because the mediator outlives the
    // scene that made the old one.
    if (existing && existing->gameObject().findChild("AdvertOverlay")) {
        existing->gameController = GameController::_instance;
        return;
    }
    // A mediator made bare elsewhere gets its adapters here.
    auto& root = existing ? existing->gameObject() : e.createObject("Ads_Controller");
    auto& ads = existing ? *existing : root.addComponent<Ads_Controller>();
    ads.gameController = GameController::_instance;

    auto& alpha = e.createObject(Alpha_Controller::kReceiverName, &root).addComponent<Alpha_Controller>();
    alpha.appKey = AdvertSettings::AlphaKey(config);
    auto& bravo = e.createObject("Bravo_Controller", &root).addComponent<Bravo_Controller>();
    auto& charlie = e.createObject("Charlie_Controller", &root).addComponent<Charlie_Controller>();
    charlie.rewardedPlacement = config.placementName;
    auto& delta =
        e.createObject("Delta_Controller", &root).addComponent<Delta_Controller>(config.deltaAppId, config.deltaInterstitialUnitId);
    ads.Alpha = &alpha;
    ads.Bravo = &bravo;
    ads.Charlie = &charlie;
    ads.Delta = &delta;

    // The desktop's networks follow the file; tests and scenarios script theirs.
    bool desktop = AdvertSettings::IsDesktopRun(e.services());
    const bool dev = e.developmentMode();
    // Only a desktop run outside development mode depends on the config: with no network
    // configured there the flag is false. A run that is not desktop gets true even with an empty
    // config.
    ads.networksConfigured = !desktop || dev || AdvertSettings::AnyNetworkConfigured(config);
    if (desktop) AdvertSettings::ApplyToStandIns(e.services(), config, dev);
    BuildOverlay(e, root, desktop ? config.advertLength : 0.0f);
    e.keepAcrossLoads(&root);
}
