/*
 * Shows and hides the panels that lie over the game and the menu, and carries out the choices made
 * on them. Panels opened through OpenMenu or GModeUIPanel_Open are also appended to one of two
 * lists, CurrentPanel and GModeUIPanel, while the state-driven handlers show and hide a fixed
 * panel directly. Those handlers take 1 for open and anything else for close, and end by dropping
 * the pending press. The save-me offer leads either to the pause panel, and from there back into
 * the run, or to the end of the run.
 */
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"
#include "src/ads/Ads_Controller.h"
#include "src/input/InputHandler.h"
#include "src/play/PlayServices.h"
#include "src/player/PlayerData.h"
#include "src/startup/AudioController.h"
#include "src/tutorial/TutorialManager.h"
#include "src/ui/RuleCard.h"
#include "src/ui/UIController.h"
#include "src/ui/UITweens.h"
#include "src/uikit/GModeUI.h"
#include "src/uikit/TextFormat.h"

// The panels: the two panel stacks, the try-fast walkthrough, the save-me offer and the pause,
// the menu's panels (modes, themes, prompt, no video), closing by animation and the dialog.

using uitweens::HideElement;
using uitweens::HidePanel;
using uitweens::PanelOf;
using uitweens::PlayEffect;
using uitweens::ShowElement;
using uitweens::ShowPanel;

namespace {
// Must equal the main menu's constant of the same name, to which MenuReady grows the speed toggle;
// otherwise the toggle would differ in size between the walkthrough and later menus.
const eng::Vec3 kToggleScale{1.2f, 1.2f, 1};
}  // namespace

// Does not check for duplicates: opening the same panel twice leaves two entries in CurrentPanel.
void UIController::OpenMenu(GModeUI* gModeUI) {
    if (!gModeUI) return;
    CurrentPanel.emplace_back(gModeUI);
    gModeUI->Show();
}

void UIController::GModeUIPanel_Open(GModeUI* Panel) {
    if (Panel) {
        GModeUIPanel.emplace_back(Panel);
        Panel->Show();
    }
    DropPendingPress();
}

void UIController::GModeUIPanel_Close(GModeUI* Panel) {
    // The panel stays in GModeUIPanel: the back key takes it off when it gets there.
    HidePanel(Panel);
    DropPendingPress();
}

// Runs in three steps, at 1.7, 2.7 and 3.7 seconds after it starts. The cancel button, the menu
// canvas and input are switched on only in the last step, so a sequence stopped before then leaves
// them as they were.
eng::Sequence UIController::TryFastMenuE() {
    co_await eng::WaitSeconds{1.7f};
    PlayEffect("scoreSound", 1);
    GModeUIPanel_Open(TryFastMenu.get());
    co_await eng::WaitSeconds{1.0f};
    PlayEffect("tapSound", 0.8f);
    ShowPanel(PanelOf(FastModeBtn));
    // Sized at once, with no animation: FastMode only activates this button and never scales it,
    // so it has to be at full size before the player switches speed.
    NormalModeBtn.setScale(kToggleScale);
    ShowPanel(PanelOf(selectionBtn));
    ShowPanel(PanelOf(modeBG));
    co_await eng::WaitSeconds{1.0f};
    PlayEffect("tapSound", 0.8f);
    GModeUIPanel_Open(btnCoolTryFast.get());
    if (auto* cancel = TryFastCancel.get()) cancel->setEnabled(true);
    MainMenuCanvas.setInteractable(true);
    if (InputHandler::_instance) InputHandler::_instance->CAN_DETECT_INPUT = true;
    // From here on MenuReady brings the speed toggle in with the other menu buttons.
    showRelaxNormalBtns = true;
}

void UIController::SaveMeBtn() {
    // Comes first so that a second tap cannot take the offer again or cancel it while the first is
    // being handled.
    SaveMeMenu.setInteractable(false);
    PlayEffect("tapSound", 0.8f);
    play::StopTimer();
    if (gameObject().engine().developmentMode()) {
        // No video on a development run: straight to the pause menu, whose Ready continues.
        HideElement(SaveMeMenu);
        ShowElement(PauseMenu);
        play::RespawnAfterCountdown();
    } else if (auto* ads = Ads_Controller::instance) {
        // The network was found when the ball died; the reward swaps this panel for the pause menu.
        ads->Show_Rewarded(Ads_Controller::Rewarded::Respawn);
    }
    play::SaveMeTaken();
}

void UIController::CancelBtn() {
    play::SetMenuState();
    SaveMeMenu.setInteractable(false);
    PlayEffect("tapSound", 0.8f);
    play::StopTimer();
    HideElement(SaveMeMenu);
    play::EndGame();
}

// The countdown object is switched on only if GoOnAfterPause says so; leaving the pause, hiding
// its panel and restoring the sound happen either way.
void UIController::ReadyBtn() {
    if (play::GoOnAfterPause()) _321.setActive(true);
    play::SetPaused(false);
    HideElement(PauseMenu);
    if (AudioController::instance) AudioController::instance->UnMuteAllSound();
}

// ---- The menu's panels ----

void UIController::GameModeBtn(int state) {
    if (state == 1) {
        isGameModeBtn = true;
        tts.setActive(false);
        headerHolder.setActive(false);
        ShowPanel(gameModeUI.get());
    } else {
        headerHolder.setActive(true);
        // The game controller's close at start-up comes before the menu: it must not show the hint.
        if (isFirstTime) isFirstTime = false;
        else tts.setActive(true);
        HidePanel(gameModeUI.get());
    }
    DropPendingPress();
}

// Falls through to the tutorial when the mode is unknown, when no rule card exists, or when the
// mode's rule is empty.
void UIController::HowToPlayBtn() {
    const std::optional<int> mode = play::CurrentModeOf(gameController.get());
    // A mode with a rule card shows it over the menu; classic's lesson is the tutorial.
    if (mode && RuleCard::instance && !RuleCard::RuleOf(*mode).empty()) {
        // Closes the modes panel first, which also brings back the header, so the card is not
        // shown over an open panel.
        GameModeBtn(0);
        isGameModeBtn = false;
        RuleCard::instance->Show(*mode, false);
        return;
    }
    // The tutorial's restart reloads the main scene and runs it again, skippable this time.
    play::TutorialReset(gameController.get());
}

void UIController::ShopBtn(int state) {
    if (state == 1) {
        isShopBtn = true;
        tts.setActive(false);
        headerHolder.setActive(false);
        ShowPanel(ShopUI.get());
    } else {
        headerHolder.setActive(true);
        // The flag is shared with GameModeBtn and RewardedBtnMode: whichever closes first uses it
        // up, and later closes of this panel bring the hint back.
        if (isFirstTime) isFirstTime = false;
        else tts.setActive(true);
        HidePanel(ShopUI.get());
    }
    DropPendingPress();
}

// isError picks both the picture and which of the two buttons is active; it has no effect when
// closing.
void UIController::PromptPanelMenu(int state, bool isError) {
    if (state == 1) {
        ShowPanel(PromptPanel.get());
        BtnClose.setActive(isError);
        BtnCool.setActive(!isError);
        isPromptPanel = true;
        if (auto* bg = promptBG.image.get()) bg->sprite = isError ? SorryIMG : congratesIMG;
    } else {
        HidePanel(PromptPanel.get());
    }
    DropPendingPress();
}

// Unlike the overload with isError, this one leaves the picture and buttons as they were last set,
// and closing it also restores the sound.
void UIController::PromptPanelMenu(int state) {
    if (state == 1) {
        ShowPanel(PromptPanel.get());
    } else {
        if (AudioController::instance) AudioController::instance->UnMuteAllSound();
        HidePanel(PromptPanel.get());
    }
    DropPendingPress();
}

void UIController::RewardedBtnMode(int state) {
    if (state == 1) {
        ShowPanel(RewardedNotAvailable.get());
        isRewardedPanel = true;
    } else {
        if (isFirstTime) isFirstTime = false;
        HidePanel(RewardedNotAvailable.get());
    }
    DropPendingPress();
}

std::string UIController::MissingCoinsLine(int missing) {
    return "You need " + TextFormat::FormatThousands(missing) + (missing == 1 ? " more coin." : " more coins.");
}

void UIController::OfferCoinShop(int price) {
    GModeUI* shop = CoinsShop.get();
    if (!shop) return;
    int have = PlayerData::instance ? PlayerData::instance->currency : 0;
    // Never negative: a price of 500 with 380 coins gives 120, and a price of 100 with 250 coins
    // gives 0. Without player data the whole price counts as missing.
    int missing = price > have ? price - have : 0;
    const bool videos = Ads_Controller::VideosOffered();
    eng::GameObject& root = shop->gameObject();
    if (eng::GameObject* info = root.findChild("CoinsShopInfo"))
        if (auto* t = info->getComponent<eng::Text>())
            t->text = MissingCoinsLine(missing) +
                      (videos ? "\nWatch a video for free coins." : "\nEvery point of a run is a coin.");
    // Uses the same flag as the text above, so the line about watching a video and its button
    // appear or vanish together.
    if (eng::GameObject* watch = root.findChild("WatchAds")) watch->setActive(videos);
    OpenMenu(shop);
}

// A missing ads controller and a video that is not loaded end the same way, in the "not available"
// panel.
void UIController::WatchAds() {
    auto* ads = Ads_Controller::instance;
    if (ads && ads->Has_Rewarded()) ads->Show_Rewarded(Ads_Controller::Rewarded::Coins);
    else RewardedBtnMode(1);
}

void UIController::ClosePanel(eng::GameObject* panel) {
    if (!panel) return;
    if (auto* anim = panel->getComponent<eng::Animator>()) anim->play("ClosePanel");
    // The wait gives the closing animation time to play; a panel without an animator stays up just
    // as long.
    startSequence(SwitchOffAfter(eng::ObjectRef(panel), kClosePanelSeconds));
}

void UIController::ClosePanelNamed(std::string panelName) {
    // Only the interface's own panels: a name is looked up below this canvas, nowhere else.
    if (auto* panel = gameObject().findChild(panelName)) ClosePanel(panel);
    else eng::log().warning("ClosePanel: no such panel on the canvas");
}

// The panel is held by reference object and looked up again after the wait, since it may have been
// destroyed in the meantime.
eng::Sequence UIController::SwitchOffAfter(eng::ObjectRef panel, float seconds) {
    co_await eng::WaitSeconds{seconds};
    if (auto* p = panel.get()) p->setActive(false);
}

// There is one dialog: a second call replaces the type and text of the one showing. The type is
// kept because DialogOk decides by it, where "crash" quits the game and any other type, such as
// "info", just closes.
void UIController::ShowDialog(std::string type, std::string text) {
    dialogType = std::move(type);
    dialogText.setText(text);
    ShowElement(dialogGo);
}

void UIController::DialogOk() {
    if (dialogType == "crash") gameObject().engine().quit();
    else DialogClose();
}

void UIController::DialogClose() { HideElement(dialogGo); }

// Wraps again only when the source text has changed, so repeated calls cost little. With no target
// label the remembered text stays untouched, and the copy is made once a label is there.
void UIController::SyncPromptLines() {
    auto* source = infoText.label.get();
    if (!source || !infoTextLines.label || source->text == promptLinesSource_) return;
    promptLinesSource_ = source->text;
    infoTextLines.setText(TextFormat::WrapLines(promptLinesSource_, kPromptLineLength));
}
