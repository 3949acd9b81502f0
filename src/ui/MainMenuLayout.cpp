#include "src/ui/MainMenuLayout.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetBuild.h"
#include "src/art/ArtPaths.h"
#include "src/ui/GModeUI.h"
#include "src/ui/UIController.h"

namespace {

using eng::Color;
using eng::GameObject;
using eng::Vec2;
namespace widgets = eng::widgets;

constexpr Vec2 kTop{0.5f, 1}, kBottom{0.5f, 0}, kCentre{0.5f, 0.5f}, kTopLeft{0, 1}, kTopRight{1, 1};
constexpr Vec2 kLeftMiddle{0, 0.5f};

// One soft palette for the day look: dark slate ink, white surfaces, the logo's orange and blue.
constexpr Color kInk{0.22f, 0.24f, 0.29f, 1};
constexpr Color kInkSoft{0.45f, 0.47f, 0.53f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kOrange{0.96f, 0.55f, 0.2f, 1};
constexpr Color kBlue{0.3f, 0.68f, 0.86f, 1};
constexpr Color kGreen{0.24f, 0.68f, 0.4f, 1};
constexpr Color kRim{0.1f, 0.12f, 0.18f, 0.09f};
constexpr Color kDim{0.06f, 0.07f, 0.1f, 0.55f};
constexpr Color kTrack{0.1f, 0.12f, 0.18f, 0.08f};
constexpr Color kClear{1, 1, 1, 0};
constexpr Color kScoreGrey{0.57f, 0.57f, 0.57f, 1};

// Panels rest at 1.2 once shown; they are laid out at the size they are seen at and built smaller.
constexpr float kPanelScale = 1.2f;

// Figures that sit over the rings get a light rim, so they read over any colour.
void Rim(eng::Text& t, float width = 3, Color c = kWhite) {
    t.outline = true;
    t.outlineColor = c;
    t.outlineWidth = width;
}

eng::Button& Clicks(GameObject& o) {
    return o.addComponent<eng::Button>();
}

std::string Icon(const char* name) {
    return art::paths::icon(name);
}

std::string Ui(const char* name) {
    return art::paths::ui(name);
}

// A round button: a disc that takes the pointer, a faint rim and an icon.
GameObject& RoundButton(GameObject& parent, const char* name, Vec2 anchor, Vec2 pos, float size, const char* icon,
                        Color disc = kWhite, Color ink = kInk) {
    auto& b = widgets::node(parent, name, anchor, pos, {size, size});
    widgets::picture(b, Ui("Disc"), disc, true);
    Clicks(b);
    auto& rim = widgets::node(b, "Rim", kCentre, {0, 0}, {size, size});
    rim.getComponent<eng::RectTransform>()->stretch();
    widgets::picture(rim, Ui("Ring"), kRim);
    auto& glyph = widgets::node(b, "Icon", kCentre, {0, 0}, {size * 0.52f, size * 0.52f});
    widgets::picture(glyph, Icon(icon), ink);
    return b;
}

// A wide rounded button with a label.
GameObject& PillButton(GameObject& parent, const char* name, Vec2 pos, Vec2 size, const char* text, Color fill,
                       Color ink = kWhite) {
    auto& b = widgets::node(parent, name, kCentre, pos, size);
    widgets::picture(b, Ui("Pill"), fill, true).preserveAspect = false;
    Clicks(b);
    auto& l = widgets::fill(b, "Label");
    widgets::label(l, text, size.y * 0.42f, ink);
    return b;
}

eng::Animator& FadeStates(GameObject& o, bool switchesActive) {
    auto& anim = o.addComponent<eng::Animator>();
    auto& in = anim.addState("FadeIn", 0.4f);
    if (switchesActive) in.track(eng::AnimProperty::Active).keyOn(0, true);
    in.track(eng::AnimProperty::GroupAlpha).key(0, 0).key(0.4f, 1);
    if (switchesActive) {
        // Faded out, the drawer is switched off so it takes no taps meant for the game.
        auto& out = anim.addState("FadeOut", 0.4f);
        out.track(eng::AnimProperty::GroupAlpha).key(0, 1).key(0.4f, 0);
        out.track(eng::AnimProperty::Active).keyOn(0, true).keyOn(0.4f, false);
    }
    return anim;
}

// The state that UIController::ClosePanel plays: the panel shrinks away from its resting scale,
// just inside the 0.4 s before it is switched off. The next Show swells it from there.
void ClosingState(GameObject& panel) {
    auto& anim = panel.addComponent<eng::Animator>();
    const float rest = GModeUI::kShownScale;
    anim.addState("ClosePanel", 0.3f)
        .track(eng::AnimProperty::Scale)
        .withCurve(eng::AnimCurve::Smooth)
        .key(0, eng::Vec3{rest, rest, rest})
        .key(0.3f, eng::Vec3{0, 0, 0});
}

void Bind(UIWidget& w, GameObject& o, bool active = true) {
    w.Bind(o);
    o.setActive(active);
}

// A full-screen panel: a dimming layer that takes every tap, and a card in the middle. Returns
// the card; the panel's object is the card's parent.
GameObject& Panel(GameObject& canvas, const char* name, Vec2 cardSize, const char* title, std::string card = {}) {
    // The tall card for tall panels, the wide one otherwise: their corners stay round.
    if (card.empty()) card = Ui(cardSize.y > cardSize.x ? "Panel" : "PanelWide");
    auto& root = widgets::fill(canvas, name);
    widgets::picture(root, "", kDim, true);
    root.addComponent<GModeUI>();
    ClosingState(root);
    root.setActive(false);
    auto& c = widgets::node(root, "Card", kCentre, {0, 0}, {cardSize.x / kPanelScale, cardSize.y / kPanelScale});
    widgets::picture(c, card, kWhite).preserveAspect = false;
    if (title && *title) {
        auto& t = widgets::node(c, "Title", kTop, {0, -46 / kPanelScale}, {cardSize.x / kPanelScale, 50 / kPanelScale});
        widgets::label(t, title, 34 / kPanelScale, kInk);
    }
    return c;
}

// The close button in a card's top right corner.
GameObject& CloseButton(GameObject& card, const char* name) {
    return RoundButton(card, name, kTopRight, {-34 / kPanelScale, -34 / kPanelScale}, 52 / kPanelScale, "Close",
                       {0.94f, 0.95f, 0.97f, 1}, kInkSoft);
}

GameObject& Note(GameObject& card, const char* name, Vec2 pos, Vec2 size, const char* text, float fontSize,
                 Color c = kInkSoft) {
    auto& o = widgets::node(card, name, kCentre, {pos.x / kPanelScale, pos.y / kPanelScale},
                   {size.x / kPanelScale, size.y / kPanelScale});
    widgets::label(o, text, fontSize / kPanelScale, c);
    return o;
}

}  // namespace

void MainMenuLayout::BuildPlayDisplay(UIController& ui, GameObject& canvas) {
    // The menu's tint over the play field: clear during a run.
    auto& overlay = widgets::fill(canvas, "mainMenuOverlay");
    widgets::picture(overlay, "", {1, 1, 1, 0});
    Bind(ui.mainMenuOverlay, overlay);

    auto& dial = widgets::node(canvas, "centerImageForTickTok", kCentre, {0, 0}, {220, 220});
    widgets::picture(dial, Ui("TikTokDial"), {0.8f, 0.82f, 0.86f, 1});
    Bind(ui.centerImageForTickTok, dial);
    dial.transform.localScale = {0, 0, 0};

    auto& score = widgets::node(canvas, "scoreText", kTop, {0, -150}, {420, 140});
    Rim(widgets::label(score, "0", 120, kScoreGrey), 4);
    Bind(ui.scoreText, score, false);

    auto& holder = widgets::node(canvas, "gameOverScoreHolder", kTop, {0, -150}, {420, 140});
    Bind(ui.gameOverScoreHolder, holder, false);
    auto& copy = widgets::fill(holder, "scoreGameOverText");
    widgets::label(copy, "0", 120, kScoreGrey);
    Bind(ui.scoreGameOverText, copy);

    auto& gain = widgets::node(canvas, "scoreEffect", kTop, {150, -185}, {160, 60});
    Rim(widgets::label(gain, "", 44, {0.7f, 0.7f, 0.7f, 0}));
    Bind(ui.scoreEffect, gain);

    auto& multiplier = widgets::node(canvas, "multiplierText", kTop, {0, -250}, {200, 56});
    Rim(widgets::label(multiplier, "x 1", 40, kInkSoft));
    Bind(ui.multiplierText, multiplier, false);
    auto& pop = widgets::node(canvas, "multiplierTempText", kCentre, {0, 0}, {240, 90});
    Rim(widgets::label(pop, "", 64, {kOrange.r, kOrange.g, kOrange.b, 0}), 4);
    Bind(ui.multiplierTempText, pop);
}

GameObject& MainMenuLayout::BuildMenu(UIController& ui, GameObject& canvas) {
    // The menu's buttons sit in a group the game controller switches off during a run.
    auto& menu = widgets::fill(canvas, "MainMenuCanvas");
    menu.addComponent<eng::CanvasGroup>();
    Bind(ui.MainMenuCanvas, menu);
    GameObject& target = ui.gameObject();

    // Header: coins on the left; free coins, the gift and day/night on the right.
    auto& header = widgets::fill(menu, "headerHolder");
    Bind(ui.headerHolder, header);

    auto& coins = widgets::node(header, "currencyText", kTopLeft, {24, -50}, {300, 52}, kLeftMiddle);
    widgets::label(coins, "^ 0", 34, kInk, eng::TextAlign::Left);
    Bind(ui.currencyText, coins, false);
    // The coin stands over the "^ " that leads the count.
    auto& coin = widgets::node(coins, "CoinIcon", kLeftMiddle, {16, 1}, {38, 38});
    widgets::picture(coin, Icon("Coin"), kWhite);
    auto& change = widgets::node(coins, "currencyUpdateText", kLeftMiddle, {180, 65}, {160, 40});
    Rim(widgets::label(change, "", 28, kGreen), 2);
    Bind(ui.currencyUpdateText, change, false);

    const float headerY = -50, headerButton = 64;
    auto& ads = RoundButton(header, "watchAdsBtn", kTopRight, {-224, headerY}, headerButton, "Video");
    ads.getComponent<eng::Button>()->bindCall(&target, "WatchAds");
    // Two faces that take turns: the coins and the play sign.
    if (auto* icon = ads.findChild("Icon")) icon->setActive(false);
    auto& coinsFace = widgets::node(ads, "watchAdsImage1", kCentre, {0, 0}, {36, 36});
    widgets::picture(coinsFace, Icon("Coin"), kWhite);
    Bind(ui.watchAdsImage1, coinsFace);
    auto& playFace = widgets::node(ads, "watchAdsImage2", kCentre, {0, 0}, {34, 34});
    widgets::picture(playFace, Icon("Video"), {kOrange.r, kOrange.g, kOrange.b, 0});
    Bind(ui.watchAdsImage2, playFace);
    Bind(ui.watchAdsBtn, ads);
    ads.transform.localScale = {0, 0, 0};

    auto& gift = RoundButton(header, "GiftsBtn", kTopRight, {-138, headerY}, headerButton, "Gift", kWhite, kOrange);
    gift.getComponent<eng::Button>()->bindCall(&target, "GiftsBtn");
    gift.transform.localScale = {0, 0, 0};

    auto& dayNight = widgets::fill(header, "DayNightToggle");
    dayNight.addComponent<eng::CanvasGroup>();
    FadeStates(dayNight, false);
    Bind(ui.DayNightToggle, dayNight);
    // Stacked: the one on top switches to its look; the other has faded out underneath.
    auto& day = RoundButton(dayNight, "DayBtn", kTopRight, {-52, headerY}, headerButton, "Day", kWhite, kOrange);
    day.addComponent<eng::CanvasGroup>();
    day.getComponent<eng::Button>()->bindCall(&target, "SwitchToDay", true);
    Bind(ui.DayBtn, day);
    day.transform.localScale = {0, 0, 0};
    auto& night = RoundButton(dayNight, "NightBtn", kTopRight, {-52, headerY}, headerButton, "Night",
                              {0.2f, 0.22f, 0.32f, 1}, {0.95f, 0.9f, 0.6f, 1});
    night.addComponent<eng::CanvasGroup>();
    night.getComponent<eng::Button>()->bindCall(&target, "SwitchToNight", true);
    Bind(ui.NightBtn, night);
    night.transform.localScale = {0, 0, 0};

    // The best and the last score take turns under the title.
    auto& best = widgets::node(menu, "bestScoreText", kTop, {0, -312}, {420, 50});
    widgets::label(best, "Best 0", 34, {kInkSoft.r, kInkSoft.g, kInkSoft.b, 0});
    Bind(ui.bestScoreText, best);
    auto& last = widgets::node(menu, "lastScoreText", kTop, {0, -312}, {420, 50});
    widgets::label(last, "Score 0", 34, {kInkSoft.r, kInkSoft.g, kInkSoft.b, 0});
    Bind(ui.lastScoreText, last);
    auto& badge = widgets::node(menu, "newRecordText", kTop, {0, -362}, {320, 46});
    Rim(widgets::label(badge, "NEW RECORD!", 32, kOrange), 3);
    Bind(ui.newRecordText, badge, false);

    // The speed toggle: a track with the two speeds at its ends and a knob under the chosen one.
    // The two stacked buttons cover the track; the one shown switches to the other speed.
    auto& speed = widgets::fill(menu, "RelaxNormalToggle");
    speed.addComponent<eng::CanvasGroup>();
    FadeStates(speed, false);
    Bind(ui.RelaxNormalToggle, speed);
    const Vec2 trackAt{0, 240}, trackSize{420, 60};
    auto& track = widgets::node(speed, "modeBG", kBottom, trackAt, trackSize);
    widgets::picture(track, Ui("ToggleTrack"), kTrack).preserveAspect = false;
    track.addComponent<GModeUI>();
    Bind(ui.modeBG, track);
    track.transform.localScale = {0, 0, 0};
    auto& knob = widgets::node(track, "selectionBtn", kCentre, {-170, 0}, {60, 40});
    widgets::picture(knob, Ui("ToggleKnob"), kBlue).preserveAspect = false;
    knob.addComponent<GModeUI>();
    Bind(ui.selectionBtn, knob);
    knob.transform.localScale = {0, 0, 0};
    auto speedButton = [&](UIWidget& field, const char* name, bool fastChosen) -> GameObject& {
        auto& b = widgets::node(speed, name, kBottom, trackAt, trackSize);
        widgets::picture(b, "", kClear, true);
        Clicks(b).bindCall(&target, "OnClick_ChangeMode");
        b.addComponent<GModeUI>();
        auto& slow = widgets::node(b, "NormalIcon", kCentre, {-170, 0}, {30, 30});
        widgets::picture(slow, Icon("NormalSpeed"), fastChosen ? kInkSoft : kWhite);
        auto& quick = widgets::node(b, "FastIcon", kCentre, {172, 0}, {30, 30});
        widgets::picture(quick, Icon("FastSpeed"), fastChosen ? kWhite : kInkSoft);
        auto& caption = widgets::fill(b, "Caption");
        widgets::label(caption, fastChosen ? "FAST" : "NORMAL", 22, kInk);
        Bind(field, b);
        b.transform.localScale = {0, 0, 0};
        return b;
    };
    speedButton(ui.NormalModeBtn, "NormalModeBtn", true);
    speedButton(ui.FastModeBtn, "FastModeBtn", false);

    // The settings drawer rises out of the settings button: music, effects, rate, the social page
    // and the achievements, one above the other.
    const float footerAway = -300, settingsX = 240;
    // Open, it stands at 300 and its two moving buttons 190 above their anchors: music at 320,
    // the rest 78 apart up to 632, all clear of the speed toggle below and the title above.
    const float drawerButton = 64, drawerStep = 78;
    const Color drawerDisc{0.95f, 0.96f, 0.98f, 1};
    auto& drawer = widgets::node(menu, "settingsDrawer", kBottom, {settingsX, UIController::footerPosY}, {96, 340});
    drawer.addComponent<eng::CanvasGroup>(0.0f);
    FadeStates(drawer, true);
    Bind(ui.settingsDrawer, drawer, false);
    auto& music = RoundButton(drawer, "SoundBtn", kBottom, {0, 0}, drawerButton, "MusicOn", drawerDisc);
    music.getComponent<eng::Button>()->bindCall(&target, "ToggleSoundBtn");
    Bind(ui.SoundBtn, music);
    if (auto* icon = music.findChild("Icon")) {
        icon->name = "soundImage";
        ui.soundImage.Bind(*icon);
    }
    auto& effects = RoundButton(music, "ToggleSFXBtn", kCentre, {0, drawerStep}, drawerButton, "EffectsOn", drawerDisc);
    effects.getComponent<eng::Button>()->bindCall(&target, "ToggleSFXBtn");
    if (auto* icon = effects.findChild("Icon")) {
        icon->name = "SFXImage";
        ui.SFXImage.Bind(*icon);
    }
    auto& rate = RoundButton(drawer, "rateBtn", {0.5f, 2 * drawerStep / 340}, {0, 0}, drawerButton, "Rate",
                             drawerDisc, kOrange);
    rate.getComponent<eng::Button>()->bindCall(&target, "RateAppBtn");
    Bind(ui.rateBtn, rate);
    auto& like = RoundButton(rate, "LikePageBtn", kCentre, {0, drawerStep}, drawerButton, "Like", drawerDisc, kBlue);
    like.getComponent<eng::Button>()->bindCall(&target, "LikePageBtn");
    // The leaderboards button's twin.
    auto& trophies = RoundButton(rate, "ShowAchievements", kCentre, {0, 2 * drawerStep}, drawerButton, "Achievements",
                                 drawerDisc);
    trophies.getComponent<eng::Button>()->bindCall(&target, "ShowAchievements");

    // The footer: it waits below the screen until the menu slides it in.
    struct FooterButton {
        UIWidget* field;
        const char* name;
        float x;
        const char* icon;
        const char* op;
        int arg;  // -1: none
    };
    const FooterButton footer[] = {
        {&ui.leaderboardsBtn, "leaderboardsBtn", -240, "Leaderboards", "ShowLeaderboards", -1},
        {&ui.shopBtn, "shopBtn", -120, "Shop", "ShopBtn", 1},
        {&ui.shareBtn, "shareBtn", 120, "Share", "ShareBtn", -1},
        {&ui.settingsBtn, "settingsBtn", settingsX, "Settings", "SettingsBtn", -1},
    };
    for (const auto& f : footer) {
        auto& b = RoundButton(menu, f.name, kBottom, {f.x, footerAway}, 88, f.icon);
        if (f.arg >= 0) b.getComponent<eng::Button>()->bindCall(&target, f.op, f.arg);
        else b.getComponent<eng::Button>()->bindCall(&target, f.op);
        Bind(*f.field, b);
    }
    auto& modes = RoundButton(menu, "modesBtn", kBottom, {0, footerAway}, 112, "Modes", kOrange, kWhite);
    modes.getComponent<eng::Button>()->bindCall(&target, "GameModeBtn", 1);
    Bind(ui.modesBtn, modes);

    // The tap-to-start hint: it lets the tap through to the game.
    auto& tap = widgets::fill(canvas, "OntapCanvas");
    tap.addComponent<eng::CanvasGroup>();
    Bind(ui.OntapCanvas, tap);
    auto& hint = widgets::node(tap, "tts", kBottom, {0, 454}, {440, 60});
    widgets::label(hint, "TAP TO PLAY", 28, {kInk.r, kInk.g, kInk.b, 0});
    Bind(ui.tts, hint, false);

    return gift;
}

void MainMenuLayout::BuildPanels(UIController& ui, GameObject& canvas, GameObject* controllers) {
    GameObject& target = ui.gameObject();

    // The try-fast walkthrough: a note over the speed toggle, then a card to close it with.
    auto& tip = widgets::node(canvas, "TryFastMenu", kBottom, {0, 322}, {340 / kPanelScale, 64 / kPanelScale});
    widgets::picture(tip, Ui("Pill"), kInk).preserveAspect = false;
    auto& tipText = widgets::fill(tip, "Label");
    widgets::label(tipText, "Try the FAST speed!", 26 / kPanelScale, kWhite);
    ui.TryFastMenu = &tip.addComponent<GModeUI>();
    tip.setActive(false);

    auto& modes = Panel(canvas, "gameModeUI", {460, 520}, "MODES");
    ui.gameModeUI = modes.parent()->getComponent<GModeUI>();
    CloseButton(modes, "GameModeBtn").getComponent<eng::Button>()->bindCall(&target, "GameModeBtn", 0);
    struct Mode {
        const char* name;
        const char* title;
        bool ready;
    };
    const Mode list[] = {
        {"LoadGameMode_0", "CLASSIC", true},
#if __has_include("src/modes/LevelController1.h")
        {"LoadGameMode_1", "TIK-TOK", true},
#else
        {"LoadGameMode_1", "TIK-TOK", false},
#endif
#if __has_include("src/modes/LevelController2.h")
        {"LoadGameMode_2", "INVERSE", true},
#else
        {"LoadGameMode_2", "INVERSE", false},
#endif
#if __has_include("src/modes/LevelController3.h")
        {"LoadGameMode_3", "ESCAPE", true},
#else
        {"LoadGameMode_3", "ESCAPE", false},
#endif
    };
    for (int i = 0; i < 4; ++i) {
        const Mode& m = list[i];
        Vec2 pos{0, (110 - 92.0f * i) / kPanelScale};
        Color fill = m.ready ? (i == 0 ? kOrange : kBlue) : Color{0.9f, 0.91f, 0.93f, 1};
        auto& b = PillButton(modes, m.name, pos, {300 / kPanelScale, 70 / kPanelScale}, m.title, fill,
                             m.ready ? kWhite : kInkSoft);
        if (!m.ready) {
            auto* title = b.findChild("Label");
            if (auto* rt = title ? title->getComponent<eng::RectTransform>() : nullptr) rt->stretch(0, 14 / kPanelScale, 0, 0);
            auto& soon = widgets::node(b, "Soon", kBottom, {0, 14 / kPanelScale}, {300 / kPanelScale, 20 / kPanelScale});
            widgets::label(soon, "COMING SOON", 14 / kPanelScale, kInkSoft);
        }
        // Modes still to come are shown but cannot be chosen.
        b.getComponent<eng::Button>()->interactable = m.ready;
        if (controllers) b.getComponent<eng::Button>()->bindCall(controllers, "LoadGameMode", i);
    }

    auto& shop = Panel(canvas, "ShopUI", {460, 420}, "THEMES");
    ui.ShopUI = shop.parent()->getComponent<GModeUI>();
    CloseButton(shop, "ShopBtn").getComponent<eng::Button>()->bindCall(&target, "ShopBtn", 0);
    auto& shopCoins = widgets::node(shop, "ThemecurrencyText", kCentre, {-80 / kPanelScale, 70 / kPanelScale},
                           {240 / kPanelScale, 46 / kPanelScale}, kLeftMiddle);
    widgets::label(shopCoins, "^ 0", 30 / kPanelScale, kInk, eng::TextAlign::Left);
    auto& shopCoin = widgets::node(shopCoins, "CoinIcon", kLeftMiddle, {14 / kPanelScale, 1}, {34 / kPanelScale, 34 / kPanelScale});
    widgets::picture(shopCoin, Icon("Coin"), kWhite);
    Bind(ui.ThemecurrencyText, shopCoins);
    // The theme cards go in this holder; until there are any it says so.
    auto& cards = widgets::node(shop, "ThemeCards", kCentre, {0, -50 / kPanelScale}, {400 / kPanelScale, 180 / kPanelScale});
    Note(cards, "ThemesEmpty", {0, 0}, {400, 80}, "New themes are on their way.", 24);

    auto& broke = Panel(canvas, "CoinsShop", {460, 400}, "NEED COINS?");
    ui.CoinsShop = broke.parent()->getComponent<GModeUI>();
    // It shrinks away as it closes.
    CloseButton(broke, "ClosePanel").getComponent<eng::Button>()->bindCall(&target, "ClosePanel", std::string("CoinsShop"));
    Note(broke, "Info", {0, 20}, {400, 80}, "Watch a video for free coins.", 26);
    PillButton(broke, "WatchAds", {0, -100 / kPanelScale}, {300 / kPanelScale, 70 / kPanelScale}, "FREE COINS", kGreen)
        .getComponent<eng::Button>()
        ->bindCall(&target, "WatchAds");

    auto& noVideo = Panel(canvas, "RewardedNotAvailable", {460, 360}, "NO VIDEO");
    ui.RewardedNotAvailable = noVideo.parent()->getComponent<GModeUI>();
    CloseButton(noVideo, "RewardedBtnMode").getComponent<eng::Button>()->bindCall(&target, "RewardedBtnMode", 0);
    Note(noVideo, "Info", {0, -10}, {400, 120}, "No video right now.\nPlease try again later.", 26);

    auto& prompt = Panel(canvas, "PromptPanel", {540, 420}, "", Ui("PromptCongrats"));
    ui.PromptPanel = prompt.parent()->getComponent<GModeUI>();
    prompt.name = "promptBG";
    Bind(ui.promptBG, prompt);
    auto& heading = widgets::node(prompt, "PromptHeadingText", kTop, {0, -70 / kPanelScale}, {460 / kPanelScale, 56 / kPanelScale});
    widgets::label(heading, "", 40 / kPanelScale, kInk);
    Bind(ui.PromptHeadingText, heading);
    // The message as written stays on infoText, undrawn; its lines are drawn over it.
    auto& info = widgets::node(prompt, "infoText", kCentre, {0, 10 / kPanelScale}, {440 / kPanelScale, 120 / kPanelScale});
    widgets::label(info, "", 26 / kPanelScale, kClear);
    Bind(ui.infoText, info);
    auto& lines = widgets::fill(info, "infoTextLines");
    widgets::label(lines, "", 26 / kPanelScale, kInkSoft);
    Bind(ui.infoTextLines, lines);
    auto& cool = PillButton(prompt, "BtnCool", {0, -130 / kPanelScale}, {240 / kPanelScale, 70 / kPanelScale}, "COOL",
                            kGreen);
    cool.getComponent<eng::Button>()->bindCall(&target, "PromptPanelMenu", 0);
    Bind(ui.BtnCool, cool);
    auto& closePrompt = PillButton(prompt, "BtnClose", {0, -130 / kPanelScale}, {240 / kPanelScale, 70 / kPanelScale},
                                   "CLOSE", kInkSoft);
    closePrompt.getComponent<eng::Button>()->bindCall(&target, "PromptPanelMenu", 0);
    Bind(ui.BtnClose, closePrompt, false);

    auto& cheer = Panel(canvas, "btnCoolTryFast", {460, 340}, "FAST SPEED");
    ui.btnCoolTryFast = cheer.parent()->getComponent<GModeUI>();
    // Above the middle, so the note over the toggle stays in sight below it.
    cheer.getComponent<eng::RectTransform>()->anchoredPosition = {0, 70 / kPanelScale};
    Note(cheer, "Info", {0, 10}, {400, 110}, "Switch speeds any time\nwith the toggle.", 26);
    auto& done = PillButton(cheer, "TryFastCancel", {0, -100 / kPanelScale}, {240 / kPanelScale, 70 / kPanelScale},
                            "COOL", kOrange);
    auto& doneButton = *done.getComponent<eng::Button>();
    // Enabled when the walkthrough has shown the toggle; it closes both of its panels.
    doneButton.setEnabled(false);
    doneButton.addListener([self = eng::Ref<UIController>(&ui)] {
        auto* u = self.get();
        if (!u) return;
        u->GModeUIPanel_Close(u->btnCoolTryFast.get());
        u->GModeUIPanel_Close(u->TryFastMenu.get());
    });
    ui.TryFastCancel = &doneButton;

    // The message dialog: nothing in the game opens it yet.
    auto& dialog = Panel(canvas, "dialogGo", {460, 360}, "MESSAGE");
    ui.dialogGo.Bind(*dialog.parent());
    CloseButton(dialog, "DialogClose").getComponent<eng::Button>()->bindCall(&target, "DialogClose");
    auto& dialogText = Note(dialog, "dialogText", {0, 10}, {400, 120}, "", 26);
    Bind(ui.dialogText, dialogText);
    PillButton(dialog, "DialogOk", {0, -110 / kPanelScale}, {240 / kPanelScale, 70 / kPanelScale}, "OK", kOrange)
        .getComponent<eng::Button>()
        ->bindCall(&target, "DialogOk");

    // The save-me offer: a card over the dead run (its score stays in sight above), the watch
    // button in the middle of a ring that drains while the offer lasts, and "no thanks" below.
    // It swells in as a panel, so it is laid out at the size it rests at, divided by 1.2.
    auto& saveMe = widgets::node(canvas, "SaveMeMenu", kCentre, {0, -60}, {420 / kPanelScale, 500 / kPanelScale});
    widgets::picture(saveMe, Ui("Panel"), kWhite, true).preserveAspect = false;
    saveMe.addComponent<eng::CanvasGroup>();
    saveMe.addComponent<GModeUI>();
    Bind(ui.SaveMeMenu, saveMe, false);
    auto& saveTitle = widgets::node(saveMe, "Title", kTop, {0, -50 / kPanelScale}, {400 / kPanelScale, 50 / kPanelScale});
    widgets::label(saveTitle, "CONTINUE?", 36 / kPanelScale, kInk);
    const float ring = 230 / kPanelScale;
    auto& track = widgets::node(saveMe, "SaveMeRingTrack", kCentre, {0, 20 / kPanelScale}, {ring, ring});
    widgets::picture(track, Ui("SaveMeRing"), kTrack);
    auto& fillRing = widgets::node(saveMe, "SaveMeBtnFill", kCentre, {0, 20 / kPanelScale}, {ring, ring});
    widgets::picture(fillRing, Ui("SaveMeRing"), kGreen).fillType = eng::ImageFill::Radial360;
    Bind(ui.SaveMeBtnFill, fillRing);
    auto& watch = RoundButton(saveMe, "SaveMeBtn", kCentre, {0, 20 / kPanelScale}, 150 / kPanelScale, "Video", kGreen,
                              kWhite);
    watch.getComponent<eng::Button>()->bindCall(&target, "SaveMeBtn");
    Note(saveMe, "SaveMeHint", {0, -125}, {400, 40}, "Watch a video to go on", 24);
    auto& cancel = PillButton(saveMe, "CancelBtn", {0, -190 / kPanelScale}, {240 / kPanelScale, 60 / kPanelScale},
                              "NO THANKS", {0.94f, 0.95f, 0.97f, 1}, kInkSoft);
    cancel.getComponent<eng::Button>()->bindCall(&target, "CancelBtn");

    // The pause menu over everything: the run stands still behind it until Ready.
    auto& pause = widgets::fill(canvas, "PauseMenu");
    widgets::picture(pause, "", kDim, true);
    pause.addComponent<GModeUI>();
    Bind(ui.PauseMenu, pause, false);
    // A card of its own, over the save-me offer's place, so it reads over the offer too.
    auto& pauseCard = widgets::node(pause, "PauseCard", kCentre, {0, -60}, {440, 520});
    widgets::picture(pauseCard, Ui("Panel"), kInk).preserveAspect = false;
    auto& pauseTitle = widgets::node(pauseCard, "Title", kTop, {0, -80}, {360, 60});
    widgets::label(pauseTitle, "PAUSED", 44, kWhite);
    auto& ready = RoundButton(pauseCard, "ReadyBtn", kCentre, {0, -5}, 130, "Play", kOrange, kWhite);
    ready.getComponent<eng::Button>()->bindCall(&target, "ReadyBtn");
    auto& readyLabel = widgets::node(pauseCard, "ReadyLabel", kBottom, {0, 125}, {300, 50});
    widgets::label(readyLabel, "READY", 32, kWhite);
}
