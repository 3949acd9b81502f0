#include "src/ui/MainMenuLayout.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/ui/UIController.h"
#include "src/uikit/GModeUI.h"
#include "src/uikit/MenuKit.h"

using namespace menukit;

namespace {
// The wide (landscape) arrangement, in units from the screen's edges: the toggle and the score
// lines at the top of the play field, the carousel and PLAY round the ball's orbit (drawn smaller
// with the world), the lines and the hint under it, the footer's buttons in the lower corners.
constexpr float kWideToggleFromTop = -135;
constexpr float kWideScoreFromTop = -200;
constexpr float kWideBadgeX = 150;
constexpr float kWideLineHeight = 100;
constexpr float kWideHintHeight = 50;
constexpr float kWideFooterOuter = 60, kWideFooterInner = 160;
constexpr float kWideModesX = 110, kWideModesRise = 130;
constexpr float kWideModesNameHeight = 333;
constexpr float kWideDrawerX = -310, kWideDrawerDrop = -200;
}  // namespace

GameObject& MainMenuLayout::Build(UIController& ui, GameObject& canvas) {
    // The menu's buttons sit in a group the game controller switches off during a run.
    auto& menu = widgets::fill(canvas, "MainMenuCanvas");
    menu.addComponent<eng::CanvasGroup>();
    Bind(ui.MainMenuCanvas, menu);
    GameObject& target = ui.gameObject();

    // Header: coins on the left; free coins, the gift and day/night on the right.
    auto& header = widgets::fill(menu, "headerHolder");
    Bind(ui.headerHolder, header);

    auto& coins = widgets::node(header, "currencyText", kTopLeft, {24, -50}, {300, 52}, kLeftMiddle);
    CoinGlyph(widgets::label(coins, "^ 0", 34, kInk, eng::TextAlign::Left));
    Bind(ui.currencyText, coins, false);
    auto& change = widgets::node(coins, "currencyUpdateText", kLeftMiddle, {180, 65}, {160, 40});
    Rim(widgets::label(change, "", 28, kGreenInk), 2);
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
    widgets::picture(playFace, Icon("Video"), {kOrangeInk.r, kOrangeInk.g, kOrangeInk.b, 0});
    Bind(ui.watchAdsImage2, playFace);
    Bind(ui.watchAdsBtn, ads);
    ads.transform.localScale = {0, 0, 0};

    auto& gift = RoundButton(header, "GiftsBtn", kTopRight, {-138, headerY}, headerButton, "Gift", kWhite, kOrangeInk);
    gift.getComponent<eng::Button>()->bindCall(&target, "GiftsBtn");
    gift.transform.localScale = {0, 0, 0};

    auto& dayNight = widgets::fill(header, "DayNightToggle");
    dayNight.addComponent<eng::CanvasGroup>();
    FadeStates(dayNight, false);
    Bind(ui.DayNightToggle, dayNight);
    // Stacked: the one on top switches to its look; the other has faded out underneath.
    auto& day = RoundButton(dayNight, "DayBtn", kTopRight, {-52, headerY}, headerButton, "Day", kWhite, kOrangeInk);
    day.addComponent<eng::CanvasGroup>();
    day.getComponent<eng::Button>()->bindCall(&target, "SwitchToDay", true);
    Bind(ui.DayBtn, day);
    day.transform.localScale = {0, 0, 0};
    auto& night = RoundButton(dayNight, "NightBtn", kTopRight, {-52, headerY}, headerButton, "Night", {0.2f, 0.22f, 0.32f, 1},
                              {0.95f, 0.9f, 0.6f, 1});
    night.addComponent<eng::CanvasGroup>();
    night.getComponent<eng::Button>()->bindCall(&target, "SwitchToNight", true);
    Bind(ui.NightBtn, night);
    night.transform.localScale = {0, 0, 0};

    // The best and the last score take turns under the title.
    // The menu's ball orbits through their line: a light rim keeps them readable over it.
    auto& best = widgets::node(menu, "bestScoreText", kTop, {0, -312}, {420, 50});
    Rim(widgets::label(best, "Best 0", 34, {kInkSoft.r, kInkSoft.g, kInkSoft.b, 0}), 3);
    Bind(ui.bestScoreText, best);
    auto& last = widgets::node(menu, "lastScoreText", kTop, {0, -312}, {420, 50});
    Rim(widgets::label(last, "Score 0", 34, {kInkSoft.r, kInkSoft.g, kInkSoft.b, 0}), 3);
    Bind(ui.lastScoreText, last);
    // Wide, the play field is a column at the middle, 640 units tall at least: the score lines
    // under the speed toggle, over the carousel.
    for (GameObject* line : {&best, &last}) Wide(*line, kTop, {0, kWideScoreFromTop}, true);
    // The first back press on the bare menu says what a second one does, between PLAY and the hint.
    auto& quit = widgets::node(menu, "quitHint", kBottom, {0, 347}, {460, 36});
    Rim(widgets::label(quit, "Press back again to quit", 24, kInk), 3);
    Bind(ui.quitHint, quit, false);
    Wide(quit, kBottom, {0, kWideLineHeight}, true);
    // The chosen mode, named over the modes button; the speed's mark beside it when fast.
    auto& modeName = widgets::node(menu, "modeNameText", kBottom, {0, 193}, {200, 30});
    Rim(widgets::label(modeName, "CLASSIC", 22, kInk), 2);
    Bind(ui.modeNameText, modeName, false);
    Wide(modeName, kBottomLeft, {kWideModesX, kWideModesNameHeight}, true);
    auto& fastMark = widgets::node(modeName, "modeFastMark", kCentre, {74, 0}, {26, 26});
    widgets::picture(fastMark, Icon("FastSpeed"), kOrangeInk);
    Bind(ui.modeFastMark, fastMark, false);
    auto& badge = widgets::node(menu, "newRecordText", kTop, {0, -362}, {320, 46});
    Rim(widgets::label(badge, "NEW RECORD!", 32, kOrangeInk), 3);
    Bind(ui.newRecordText, badge, false);
    // Wide, beside the score lines, left of the play field.
    Wide(badge, kTopLeft, {kWideBadgeX, kWideScoreFromTop}, true);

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
    Wide(track, kTop, {0, kWideToggleFromTop}, true);
    Bind(ui.modeBG, track);
    track.transform.localScale = {0, 0, 0};
    auto& knob = widgets::node(track, "selectionBtn", kCentre, {-170, 0}, {60, 40});
    widgets::picture(knob, Ui("ToggleKnob"), kBlue).preserveAspect = false;
    knob.addComponent<GModeUI>();
    Bind(ui.selectionBtn, knob);
    knob.transform.localScale = {0, 0, 0};
    auto speedButton = [&](UIWidget& field, const char* name, bool fastChosen) -> GameObject& {
        auto& b = widgets::node(speed, name, kBottom, trackAt, trackSize);
        Wide(b, kTop, {0, kWideToggleFromTop}, true);
        widgets::picture(b, "", kClear, true);
        Clicks(b).bindCall(&target, "OnClick_ChangeMode");
        b.addComponent<GModeUI>();
        auto& slow = widgets::node(b, "NormalIcon", kCentre, {-170, 0}, {30, 30});
        widgets::picture(slow, Icon("NormalSpeed"), fastChosen ? kInkSoft : kInk);
        auto& quick = widgets::node(b, "FastIcon", kCentre, {172, 0}, {30, 30});
        widgets::picture(quick, Icon("FastSpeed"), fastChosen ? kInk : kInkSoft);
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
    // the rest 84 apart up to 656, all clear of the speed toggle below and the title above; 84
    // keeps a finger's press area (80) of each clear of the next.
    const float drawerButton = 64, drawerStep = 84;
    const Color drawerDisc = kSurfaceDrawer;
    auto& drawer = widgets::node(menu, "settingsDrawer", kBottom, {settingsX, UIController::footerPosY}, {96, 340});
    // Wide, it rises beside the footer's pair in the lower right corner, lower than upright and left
    // of the top bar's buttons: music at 120, four rows up to 372 and the achievements beside
    // effects, so the rows' press areas keep clear of the footer, the top bar and the speed toggle
    // at the top of the screen's 640 units.
    Wide(drawer, kBottomRight, {kWideDrawerX, UIController::footerPosY + kWideDrawerDrop});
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
    // The switches (kSwitches), each to the left of the drawer button its row names, with its name
    // before it, since a picture alone would not tell what it does.
    auto accessSwitch = [&](GameObject& beside, const SwitchRow& row, UIWidget& image) {
        const char* name = row.button;
        auto& b = RoundButton(beside, name, kCentre, {-drawerStep, 0}, drawerButton, row.byDefault ? row.iconOn : row.iconOff,
                              drawerDisc);
        b.getComponent<eng::Button>()->bindCall(&target, row.toggle);
        if (auto* pic = b.findChild("Icon")) {
            pic->name = row.image;
            image.Bind(*pic);
        }
        // The name stands on a tab of the drawer's own surface, so it reads over whatever the menu
        // shows behind it (the carousel's PLAY, the tap hint), and a tap on it works the switch.
        const Vec2 tabSize{236, 44};
        const float rimWidth = 2;
        auto& tab = widgets::node(b, (std::string(name) + "Caption").c_str(), kCentre, {-(drawerButton / 2 + 2 + tabSize.x / 2), 0},
                                  {tabSize.x + 2 * rimWidth, tabSize.y + 2 * rimWidth});
        widgets::picture(tab, Ui("Pill"), kRim, true).preserveAspect = false;
        auto& face = widgets::node(tab, "Face", kCentre, {0, 0}, tabSize);
        widgets::picture(face, Ui("Pill"), drawerDisc).preserveAspect = false;
        auto& text = widgets::fill(face, "Label");
        widgets::label(text, row.caption, 22, kInk);
    };
    auto switchesBeside = [&](GameObject& beside) {
        for (size_t i = 0; i < Switches::kCount; ++i)
            if (beside.name == kSwitches[i].beside) accessSwitch(beside, kSwitches[i], ui.switchImages[i]);
    };
    switchesBeside(music);
    switchesBeside(effects);

    auto& rate = RoundButton(drawer, "rateBtn", {0.5f, 2 * drawerStep / 340}, {0, 0}, drawerButton, "Rate", drawerDisc, kOrangeInk);
    rate.getComponent<eng::Button>()->bindCall(&target, "RateAppBtn");
    Bind(ui.rateBtn, rate);
    switchesBeside(rate);
    auto& like = RoundButton(rate, "LikePageBtn", kCentre, {0, drawerStep}, drawerButton, "Like", drawerDisc, kBlueInk);
    like.getComponent<eng::Button>()->bindCall(&target, "LikePageBtn");
    switchesBeside(like);
    Bind(ui.likeBtn, like);
    // The leaderboards button's twin.
    auto& trophies = RoundButton(rate, "ShowAchievements", kCentre, {0, 2 * drawerStep}, drawerButton, "Achievements", drawerDisc);
    trophies.getComponent<eng::Button>()->bindCall(&target, "ShowAchievements");
    Bind(ui.drawerAchievementsBtn, trophies);
    Wide(trophies, kCentre, {drawerStep, -drawerStep}, true);
    ui.drawerStep = drawerStep;

    // The footer: it waits below the screen until the menu slides it in.
    struct FooterButton {
        UIWidget* field;
        const char* name;
        float x;
        const char* icon;
        const char* op;
        int arg;  // -1: none
        Vec2 wideAnchor;
        float wideX;
    };
    // Wide, the footer parts in two: a pair in each lower corner, beside the play field.
    const FooterButton footer[] = {
        {&ui.leaderboardsBtn, "leaderboardsBtn", -240, "Leaderboards", "ShowLeaderboards", -1, kBottomLeft, kWideFooterOuter},
        {&ui.shopBtn, "shopBtn", -120, "Shop", "ShopBtn", 1, kBottomLeft, kWideFooterInner},
        {&ui.shareBtn, "shareBtn", 120, "Share", "ShareBtn", -1, kBottomRight, -kWideFooterInner},
        {&ui.settingsBtn, "settingsBtn", settingsX, "Settings", "SettingsBtn", -1, kBottomRight, -kWideFooterOuter},
    };
    for (const auto& f : footer) {
        auto& b = RoundButton(menu, f.name, kBottom, {f.x, footerAway}, 88, f.icon);
        if (f.arg >= 0) b.getComponent<eng::Button>()->bindCall(&target, f.op, f.arg);
        else b.getComponent<eng::Button>()->bindCall(&target, f.op);
        Wide(b, f.wideAnchor, {f.wideX, footerAway});
        Bind(*f.field, b);
    }
    // Wide, the modes button stands over the left pair, its mode's name over it.
    auto& modes = RoundButton(menu, "modesBtn", kBottom, {0, footerAway}, 112, "Modes", kOrange, kInk);
    modes.getComponent<eng::Button>()->bindCall(&target, "GameModeBtn", 1);
    Wide(modes, kBottomLeft, {kWideModesX, footerAway + kWideModesRise});
    Bind(ui.modesBtn, modes);

    // The tap-to-start hint: it lets the tap through to the game.
    auto& tap = widgets::fill(canvas, "OntapCanvas");
    tap.addComponent<eng::CanvasGroup>();
    Bind(ui.OntapCanvas, tap);
    auto& hint = widgets::node(tap, "tts", kBottom, {0, 290}, {440, 60});
    Rim(widgets::label(hint, "TAP TO PLAY", 28, {kInk.r, kInk.g, kInk.b, 0}), 3);
    Wide(hint, kBottom, {0, kWideHintHeight}, true);
    Bind(ui.tts, hint, false);

    return gift;
}
