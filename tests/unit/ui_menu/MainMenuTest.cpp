/*
 * Drives the booted main menu through its controller calls, taps and back-key presses, then reads
 * the widgets' activity, scale, position, alpha and text. Preferences are stored before the scene
 * loads, since they decide what the menu brings in. The tests then let frames run between an
 * action and its checks, so the waits bracket the animations and a change of their durations shows
 * up here. Two tests build a fresh engine for each case and reach the controllers through their
 * static instances; the others share the fixture's engine, booted by bootMenu, and the state one
 * step leaves is the start of the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/InterfaceQuery.h"
#include "engine/ui/Text.h"
#include "src/input/InputHandler.h"
#include "src/ui/UIController.h"
#include "src/uikit/GModeUI.h"
#include "src/uikit/MenuKit.h"
#include "tests/unit/game/GameFlowFixture.h"

namespace {

struct Ui_Menu : GameFlowFixture {
    void SetUp() override {
        GameFlowFixture::SetUp();
        engine.prefs().setInt("keyIsFirstTimeLaunch", 1);
    }
    // Boots with this many finished runs and waits until the menu takes taps.
    void bootMenu(int lifeTimePlays) {
        // Has to be stored before boot(), because the menu comes in according to it: the day/night
        // toggle, for one, shows at 10 runs and not at 9.
        engine.prefs().setInt("lifeTimePlays", lifeTimePlays);
        boot();
        // Stops at the first frame on which taps count, and gives up after 600 so that a menu that
        // never gets there fails the assertion instead of hanging. That assertion ends just this
        // helper; the calling test carries on after a failure.
        for (int i = 0; i < 600 && !ui().canStartGame; ++i) frames(1);
        ASSERT_TRUE(ui().canStartGame);
        seconds(0.35);  // the side buttons have scaled in
    }
    void pressBack() {
        // One frame with the key set is one press. The input is local, so the next frame does not
        // carry the key over.
        eng::FrameInput in;
        in.backKey = true;
        engine.frame(in);
    }
    // The name must exist in the scene and its object must carry a GModeUI, as the result is
    // dereferenced unchecked.
    GModeUI& panel(const char* name) { return *engine.findAny(name)->getComponent<GModeUI>(); }
    // Reads the object's own active flag, so a panel counts as closed once it is switched off
    // itself. The lookup has to find inactive objects too, or asking about a closed panel would
    // dereference null.
    bool open(const char* name) { return engine.findAny(name)->activeSelf(); }
};

TEST_F(Ui_Menu, TheTogglesComeWithTheirConditions) {
    // finished runs, walkthrough shown -> day/night scale, speed toggle scale
    struct Case {
        // The two conditions are independent. 9 and 10 runs bracket the day/night limit, while 3
        // runs with the walkthrough shown give the speed toggle and 10 without it do not.
        int plays;
        bool walkthroughShown;
        float dayNight, speed;
    } cases[] = {
        {1, false, 0, 0}, {9, false, 0, 0}, {10, false, 1, 0}, {3, true, 0, 1.2f}, {25, true, 1, 1.2f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.plays << " " << c.walkthroughShown);
        // A new engine for each case keeps its preferences and scene apart from the case before;
        // the fixture's own engine is not booted here.
        eng::Engine e;
        e.prefs().setInt("keyIsFirstTimeLaunch", 1);
        e.prefs().setInt("lifeTimePlays", c.plays);
        e.prefs().setInt("TryFastMenuShown", c.walkthroughShown ? 1 : 0);
        registerScenesOn(e);
        e.scenes().load(1, eng::LoadMode::Single);
        for (int i = 0; i < 60 * 6; ++i) e.frame({});
        // The static instance now belongs to the scene just loaded, so it has to be fetched again
        // in each round and not kept across cases.
        auto& u = *UIController::_instance;
        EXPECT_TRUE(u.canStartGame);
        EXPECT_EQ(u.showRelaxNormalBtns, c.walkthroughShown);
        for (const UIWidget* w : {&u.DayBtn, &u.NightBtn}) EXPECT_FLOAT_EQ(w->scale().x, c.dayNight);
        for (const UIWidget* w : {&u.NormalModeBtn, &u.FastModeBtn, &u.selectionBtn, &u.modeBG}) {
            EXPECT_FLOAT_EQ(w->scale().x, c.speed);
            // A hidden toggle is flat on z as well, while a shown one has 1.2 on x but plain 1 on
            // z.
            EXPECT_FLOAT_EQ(w->scale().z, c.speed == 0 ? 0 : 1);
        }
        EXPECT_FLOAT_EQ(u.watchAdsBtn.scale().x, 1.2f);
    }
}

TEST_F(Ui_Menu, LeavingTheMenuTakesItAwayAndTheRunBringsTheScoreIn) {
    bootMenu(3);
    bindRecorder();
    ui().OnTap();
    EXPECT_TRUE(gc().isGameStarted);
    EXPECT_FALSE(ui().canStartGame);
    EXPECT_FALSE(ui().tts.active());
    EXPECT_FALSE(ui().currencyText.active());
    EXPECT_FALSE(ui().isDrawerOpen);
    // A second tap changes nothing: the menu has gone.
    ui().OnTap();
    // The score has to appear between 0.45 and 0.55 seconds after the tap: still hidden at this
    // wait's end, active one tenth later.
    seconds(0.45);
    EXPECT_FALSE(ui().scoreText.active());
    seconds(0.1);
    EXPECT_TRUE(ui().scoreText.active());
    EXPECT_EQ(ui().scoreText.color(), menukit::kScoreGrey);
    // About 1.05 seconds after the tap the way out is over: the bottom row has slid down to -300,
    // other widgets have shrunk to 0 and the overlay has faded.
    seconds(0.5);
    for (const UIWidget* w :
         {&ui().leaderboardsBtn, &ui().shopBtn, &ui().modesBtn, &ui().shareBtn, &ui().settingsBtn, &ui().settingsDrawer})
        EXPECT_FLOAT_EQ(w->anchoredPosition().y, -300);
    for (const UIWidget* w : {&ui().watchAdsBtn, &ui().NormalModeBtn, &ui().centerImageForTickTok})
        EXPECT_FLOAT_EQ(w->scale().x, 0);
    EXPECT_FLOAT_EQ(ui().mainMenuOverlay.alpha(), 0);
    EXPECT_FLOAT_EQ(ui().bestScoreText.alpha(), 0);
}

TEST_F(Ui_Menu, TheSpeedToggleShowsTheButtonOfTheOtherSpeed) {
    bootMenu(3);
    ui().FastMode();
    EXPECT_EQ(engine.prefs().getInt("isFastMode"), 1);
    // Fast mode shows the normal-speed button, since the visible button is the one that switches
    // away from the current speed. The divider goes with it: 1.0 when fast, 1.3 when normal.
    EXPECT_TRUE(gc().isFastMode);
    EXPECT_FLOAT_EQ(gc().SpeedDivider, 1.0f);
    EXPECT_TRUE(ui().NormalModeBtn.active());
    EXPECT_FALSE(ui().FastModeBtn.active());
    EXPECT_TRUE(ui().NormalModeBtn.interactable());
    EXPECT_FALSE(ui().FastModeBtn.interactable());
    auto* parent = ui().NormalModeBtn.object->parent();
    // The last child is the topmost among its siblings, so the visible button must also have been
    // moved to the end of the list.
    EXPECT_EQ(parent->children().back(), ui().NormalModeBtn.object.get());
    seconds(0.5);
    // The marker rests at 172 for fast and -170 for normal; the two places are not mirror images,
    // so neither can be derived from the other.
    EXPECT_NEAR(ui().selectionBtn.object->transform.localPosition.x, 172, 1e-3);

    ui().OnClick_ChangeMode();  // back to normal
    EXPECT_EQ(engine.prefs().getInt("isFastMode"), 0);
    EXPECT_FALSE(gc().isFastMode);
    EXPECT_FLOAT_EQ(gc().SpeedDivider, 1.3f);
    EXPECT_FALSE(ui().NormalModeBtn.active());
    EXPECT_TRUE(ui().FastModeBtn.active());
    EXPECT_EQ(parent->children().back(), ui().FastModeBtn.object.get());
    seconds(0.5);
    EXPECT_NEAR(ui().selectionBtn.object->transform.localPosition.x, -170, 1e-3);
}

TEST_F(Ui_Menu, TheDayNightToggleCrossFadesAndPutsTheOtherLookOnTop) {
    // Twelve runs are past the limit of 10, so the day/night toggle is on the menu.
    bootMenu(12);
    settleDayNight();
    ui().SwitchToNight(true);
    EXPECT_TRUE(DayNightController::isNightMode);
    EXPECT_EQ(engine.prefs().getInt("isNightMode"), 1);
    seconds(1.05);
    // At night the day look is the opaque one, takes the taps and lies on top; the faded night
    // look must not be interactable, or it could still take a tap while invisible.
    EXPECT_FLOAT_EQ(ui().DayBtn.alpha(), 1);
    EXPECT_FLOAT_EQ(ui().NightBtn.alpha(), 0);
    EXPECT_TRUE(ui().DayBtn.interactable());
    EXPECT_FALSE(ui().NightBtn.interactable());
    EXPECT_EQ(ui().DayBtn.object->parent()->children().back(), ui().DayBtn.object.get());
    settleDayNight();
    ui().SwitchToDay(true);
    EXPECT_FALSE(DayNightController::isNightMode);
    seconds(1.05);
    EXPECT_FLOAT_EQ(ui().DayBtn.alpha(), 0);
    EXPECT_FLOAT_EQ(ui().NightBtn.alpha(), 1);
    EXPECT_EQ(ui().NightBtn.object->parent()->children().back(), ui().NightBtn.object.get());
}

TEST_F(Ui_Menu, APanelSwellsToItsRestingScaleAndHidesBackToOne) {
    bootMenu(3);
    GModeUI& p = panel("CoinsShop");
    p.Show();
    EXPECT_TRUE(open("CoinsShop"));
    seconds(0.45);
    EXPECT_FLOAT_EQ(p.gameObject().transform.localScale.x, 1.2f);
    // Shown again without a hide: no reset, it stays at 1.2.
    p.Show();
    seconds(0.45);
    EXPECT_FLOAT_EQ(p.gameObject().transform.localScale.x, 1.2f);
    // Closing resets the scale at once, without a frame in between, so the next Show swells from 1
    // again.
    p.CloseBtn();
    EXPECT_FALSE(open("CoinsShop"));
    EXPECT_FLOAT_EQ(p.gameObject().transform.localScale.x, 1);
}

// One press closes one thing, the topmost first; on the bare menu the first press says a second
// one quits, and only a second within the window does.
TEST_F(Ui_Menu, TheBackKeyClosesTheTopmostThingOnePerPressThenAsksBeforeItQuits) {
    // Four things are opened from the bottom up: drawer, shop, coins shop, prompt. The steps below
    // expect them to close in exactly the reverse order.
    bootMenu(3);
    ui().SettingsBtn();
    ui().ShopBtn(1);
    ui().OpenMenu(ui().CoinsShop.get());
    ui().PromptPanelMenu(1, false);
    struct Step {
        const char* closes;
        bool drawerOpen;
    } steps[] = {{"PromptPanel", true}, {"CoinsShop", true}, {"ShopUI", true}, {"settingsDrawer", false}};
    for (const Step& st : steps) {
        SCOPED_TRACE(st.closes);
        pressBack();
        // The drawer is judged by its flag alone, since this test makes no claim about its
        // object's activity. The name is wrapped in a string because comparing two char pointers
        // would compare addresses.
        if (std::string(st.closes) != "settingsDrawer") {
            EXPECT_FALSE(open(st.closes));
        }
        EXPECT_EQ(ui().isDrawerOpen, st.drawerOpen);
        // A press that closed something must not also count as the first of the two that quit.
        EXPECT_FALSE(ui().isFirstClick);
        EXPECT_FALSE(ui().quitHint.active());
    }
    EXPECT_TRUE(ui().headerHolder.active());
    // A panel closed by its own button leaves nothing for the back key.
    ui().GameModeBtn(1);
    ui().GameModeBtn(0);
    pressBack();
    EXPECT_TRUE(ui().isFirstClick);
    EXPECT_TRUE(ui().quitHint.active());
    EXPECT_EQ(engine.findAny("quitHint")->getComponentInChildren<eng::Text>()->text, "Press back again to quit");
    // The line goes with the window; a press after it only asks again.
    seconds(2.2);
    EXPECT_FALSE(ui().quitHint.active());
    EXPECT_FALSE(ui().isFirstClick);
    pressBack();
    EXPECT_FALSE(engine.quitRequested());
    // The wait stays inside the window: 1.5 seconds after the asking press a second one still
    // quits, whereas 2.2 seconds earlier on was too late.
    seconds(1.5);
    pressBack();
    EXPECT_TRUE(engine.quitRequested());
}

// Messages sit over the panels: the no-video panel closes before the shop under it.
TEST_F(Ui_Menu, TheBackKeyClosesAMessageBeforeThePanelUnderIt) {
    bootMenu(3);
    ui().ShopBtn(1);
    // No video is available here, so the call raises the RewardedNotAvailable message over the
    // open shop.
    ui().RewardedBtnMode(1);
    pressBack();
    EXPECT_FALSE(open("RewardedNotAvailable"));
    EXPECT_FALSE(ui().isRewardedPanel);
    EXPECT_TRUE(open("ShopUI"));
    pressBack();
    EXPECT_FALSE(open("ShopUI"));
    EXPECT_FALSE(ui().isShopBtn);
    EXPECT_TRUE(ui().tts.active());
    // Both presses had something to close, so neither starts the question about quitting.
    EXPECT_FALSE(ui().isFirstClick);
}

TEST_F(Ui_Menu, OpeningAndClosingPanelsDropsThePendingPress) {
    bootMenu(3);
    struct Op {
        const char* what;
        void (*run)(UIController&);
    } ops[] = {
        {"GameModeBtn", [](UIController& u) { u.GameModeBtn(1); }},
        {"ShopBtn", [](UIController& u) { u.ShopBtn(0); }},
        {"RewardedBtnMode", [](UIController& u) { u.RewardedBtnMode(1); }},
        {"PromptPanelMenu", [](UIController& u) { u.PromptPanelMenu(1, true); }},
        {"GModeUIPanel_Open", [](UIController& u) { u.GModeUIPanel_Open(u.btnCoolTryFast.get()); }},
        {"GModeUIPanel_Close", [](UIController& u) { u.GModeUIPanel_Close(u.btnCoolTryFast.get()); }},
    };
    // The calls run one after another on the same menu with nothing closed in between, so the
    // later ones also meet the panels opened before them.
    for (const auto& op : ops) {
        SCOPED_TRACE(op.what);
        // Set by hand before each call. No frame runs until the check, so it is the call itself
        // that has to clear it.
        InputHandler::_instance->mouseDown = true;
        op.run(ui());
        EXPECT_FALSE(InputHandler::_instance->mouseDown);
    }
}

TEST_F(Ui_Menu, ThePromptPanelTakesTheLookOfItsNews) {
    bootMenu(3);
    // The second argument picks the look: true gives the sorry picture with the close button,
    // false the congratulations with the cool button.
    ui().PromptPanelMenu(1, true);
    EXPECT_TRUE(ui().isPromptPanel);
    EXPECT_TRUE(ui().BtnClose.active());
    EXPECT_FALSE(ui().BtnCool.active());
    EXPECT_EQ(ui().promptBG.image->sprite, "UI/PromptSorry");
    ui().PromptPanelMenu(0);
    EXPECT_FALSE(open("PromptPanel"));
    EXPECT_TRUE(ui().isPromptPanel);  // the back key clears it
    // Opened again while isPromptPanel is still set from the first time; the look must be swapped
    // all the same.
    ui().PromptPanelMenu(1, false);
    EXPECT_FALSE(ui().BtnClose.active());
    EXPECT_TRUE(ui().BtnCool.active());
    EXPECT_EQ(ui().promptBG.image->sprite, "UI/PromptCongrats");
}

TEST_F(Ui_Menu, TheTryFastWalkthroughPresentsTheSpeedToggle) {
    bootMenu(7);
    engine.prefs().setInt("KEY_TotalGamesPlayedCount", 6);
    gc().ShowAdAfterDie();  // the seventh game at normal speed
    // The walkthrough locks input twice, on the menu canvas and in the input handler, and both
    // locks have to be lifted at its end or the menu would stay dead.
    EXPECT_FALSE(ui().MainMenuCanvas.interactable());
    EXPECT_FALSE(InputHandler::_instance->CAN_DETECT_INPUT);
    // Times from the call: the menu panel is open by 1.75 s, the normal button is in by 2.75 s,
    // the fast one by 3.2 s, and the closing button by 3.8 s.
    seconds(1.75);
    EXPECT_TRUE(open("TryFastMenu"));
    EXPECT_EQ(ui().GModeUIPanel.size(), 1u);
    EXPECT_FLOAT_EQ(ui().FastModeBtn.scale().x, 0);
    seconds(1);
    EXPECT_FLOAT_EQ(ui().NormalModeBtn.scale().x, 1.2f);
    seconds(0.45);
    EXPECT_FLOAT_EQ(ui().FastModeBtn.scale().x, 1.2f);
    EXPECT_FLOAT_EQ(ui().modeBG.scale().x, 1.2f);
    // The button stays disabled until its own panel is up, so the walkthrough cannot be closed
    // halfway.
    EXPECT_FALSE(ui().TryFastCancel->enabled());
    seconds(0.6);
    EXPECT_TRUE(open("btnCoolTryFast"));
    EXPECT_EQ(ui().GModeUIPanel.size(), 2u);
    EXPECT_TRUE(ui().TryFastCancel->enabled());
    EXPECT_TRUE(ui().MainMenuCanvas.interactable());
    EXPECT_TRUE(InputHandler::_instance->CAN_DETECT_INPUT);
    EXPECT_TRUE(ui().showRelaxNormalBtns);
    // Its button closes both panels; they stay on the stack for the back key.
    ui().TryFastCancel->click();
    EXPECT_FALSE(open("btnCoolTryFast"));
    EXPECT_FALSE(open("TryFastMenu"));
    EXPECT_EQ(ui().GModeUIPanel.size(), 2u);
}

TEST_F(Ui_Menu, TheMultiplierPopsUpAndFliesToItsPlace) {
    bootMenu(3);
    bindRecorder();
    ui().OnTap();
    ui().UpdateMultiplier(1);
    EXPECT_EQ(ui().multiplierTempText.text(), "x 1");
    EXPECT_EQ(ui().multiplierTempText.anchoredPosition(), (eng::Vec2{0, 0}));
    seconds(0.7);
    // A multiplier of 1 does not show the hidden resting text.
    EXPECT_FALSE(ui().multiplierText.active());
    EXPECT_EQ(ui().multiplierText.text(), "x 1");
    ui().UpdateMultiplier(3);
    seconds(0.7);
    EXPECT_TRUE(ui().multiplierText.active());
    EXPECT_EQ(ui().multiplierText.text(), "x 3");
    EXPECT_NEAR(ui().multiplierTempText.alpha(), 0, 1e-4);
    // The pop-up has flown onto the resting text.
    auto a = ui().multiplierTempText.rect->canvasPivot();
    auto b = ui().multiplierText.rect->canvasPivot();
    EXPECT_NEAR(a.x, b.x, 0.01);
    EXPECT_NEAR(a.y, b.y, 0.01);
    // The scale is not reset: it pops from 1.5 on.
    EXPECT_NEAR(ui().multiplierTempText.scale().x, 1.5f, 1e-4);
    // In tik-tok the pop-up is 90 above the centre.
    gc().currentGameModeIndex = 1;
    ui().UpdateMultiplier(2);
    EXPECT_EQ(ui().multiplierTempText.anchoredPosition(), (eng::Vec2{0, 90}));
}

TEST_F(Ui_Menu, UpdateScoreWritesOnlyTheFiguresItIsGiven) {
    bootMenu(3);
    ui().bestScoreText.setText("Best 9");
    ui().currencyText.setText("^ 5");
    // Cleared by hand, so that the flag seen after each call comes from that call.
    ui().newRecord = false;
    // A -1 for the best score or the balance means not given and leaves that label alone. The
    // score has no such value: -4 is written as it stands, to both score texts.
    ui().UpdateScore(-4, -1, -1);
    EXPECT_EQ(ui().scoreText.text(), "-4");
    EXPECT_EQ(ui().scoreGameOverText.text(), "-4");
    EXPECT_EQ(ui().bestScoreText.text(), "Best 9");
    EXPECT_EQ(ui().currencyText.text(), "^ 5");
    EXPECT_FALSE(ui().newRecord);
    // A score equal to the best passed with it, 12 and 12, marks a new record.
    ui().UpdateScore(12, 12, 12345);
    EXPECT_TRUE(ui().newRecord);
    EXPECT_EQ(ui().bestScoreText.text(), "Best 12");
    EXPECT_EQ(ui().currencyText.text(), "^ 12,345");
    EXPECT_EQ(ui().ThemecurrencyText.text(), "^ 12,345");
    EXPECT_EQ(ui().Currency_Count, "12,345");
}

TEST_F(Ui_Menu, TheScoreEffectFloatsUpFromItsPlaceAndFades) {
    bootMenu(3);
    // The resting place is taken before the first effect, since the label itself moves away from
    // it.
    eng::Vec2 home = ui().defaultScoreEffectTrans;
    struct Case {
        int offset;
        const char* text;
    } cases[] = {{3, "+3"}, {0, "0"}, {-2, "-2"}};
    for (const auto& c : cases) {
        ui().PlayScoreEffect(c.offset);
        EXPECT_EQ(ui().scoreEffect.text(), c.text);
        EXPECT_EQ(ui().scoreEffect.anchoredPosition(), home);
        // The next effect starts half a second after the last, and must begin at the resting place
        // wherever the last one had got to.
        seconds(0.5);
    }
    // With the half second at the loop's end the last effect has had 1.05 seconds, enough to rise
    // by 100 and fade out.
    seconds(0.55);
    EXPECT_NEAR(ui().scoreEffect.anchoredPosition().y, home.y + 100, 1e-3);
    EXPECT_NEAR(ui().scoreEffect.alpha(), 0, 1e-4);
}

}  // namespace

namespace {

// Space and Enter start a run as a tap on the bare menu would, wherever the mouse rests: the release
// that follows a key press belongs to the key, not to the widget under the mouse.
TEST_F(Ui_Menu, TheKeyboardStartsARunWhereverTheMouseRests) {
    struct Case {
        const char* over;
    } cases[] = {{nullptr}, {"modesBtn"}, {"settingsBtn"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.over ? c.over : "nothing");
        eng::Engine e;
        e.prefs().setInt("keyIsFirstTimeLaunch", 1);
        e.prefs().setInt("lifeTimePlays", 3);
        registerScenesOn(e);
        e.scenes().load(1, eng::LoadMode::Single);
        for (int i = 0; i < 60 * 6; ++i) e.frame({});
        ASSERT_TRUE(UIController::_instance->canStartGame);
        // The canvas centre, used as it is when no widget is named; otherwise clickPoint replaces
        // it with a point on that widget or gives the reason it could not.
        eng::Vec2 mouse{320, 480};
        if (c.over) {
            std::string why;
            ASSERT_TRUE(eng::InterfaceQuery::clickPoint(e, c.over, mouse, why)) << why;
        }
        // The key frame carries the mouse position as well, so the pointer already rests on the
        // widget when the key goes down.
        eng::FrameInput key;
        key.pressKey = true;
        key.pointerPos = mouse;
        e.frame(key);
        // These frames have neither key nor pointer set, which is how the release reaches the
        // input. Two of them leave room for a reaction that comes a frame later.
        eng::FrameInput rest;
        rest.pointerPos = mouse;
        e.frame(rest);
        e.frame(rest);
        EXPECT_TRUE(GameController::_instance->isGameStarted);
        // A release taken as a click on modesBtn would have set this flag instead of starting the
        // run.
        EXPECT_FALSE(UIController::_instance->isGameModeBtn);
    }
}

}  // namespace

namespace {

// The last and the best score take turns on one line: through whole swaps, never both drawn.
TEST_F(Ui_Menu, TheScoresTakeTurnsWithoutEverOverlapping) {
    bootMenu(3);
    ui().ShowLastScore(0);
    // Holds the worst overlap of any frame: the smaller of the two alphas, at its largest. A plain
    // cross-fade passing through 0.5 and 0.5 would leave 0.5 here and fail, while 1 and 0 leave 0.
    float most = 0;
    int swaps = 0;
    bool lastUp = true;
    for (int i = 0; i < 60 * 9; ++i) {
        frames(1);
        float best = ui().bestScoreText.alpha(), last = ui().lastScoreText.alpha();
        most = std::max(most, std::min(best, last));
        // A swap counts once the line whose turn it is becomes nearly opaque. Flipping lastUp then
        // waits for the other line, so one that stays up for many frames is counted a single time.
        if ((best > 0.99f && lastUp) || (last > 0.99f && !lastUp)) {
            ++swaps;
            lastUp = !lastUp;
        }
    }
    // Starting from the last score, three swaps are best, last and best again, so each line has
    // come back at least once or started the run.
    EXPECT_GE(swaps, 3) << "the lines kept taking turns";
    EXPECT_LT(most, 0.02f);
}

}  // namespace
