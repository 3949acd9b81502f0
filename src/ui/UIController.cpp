#include "src/ui/UIController.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/platform/Services.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Button.h"
#include "src/input/InputHandler.h"
#include "src/play/PlayServices.h"
#include "src/player/StoredKeys.h"
#include "src/startup/AudioController.h"
#include "src/ui/CharactersUI.h"
#include "src/ui/RateUsController.h"
#include "src/ui/RuleCard.h"
#include "src/ui/UITweens.h"
#include "src/uikit/GModeUI.h"

// The controller's core: its call table, lifecycle, frame and the back key. The main menu, the
// panels and the in-run display each have a file of their own.

using uitweens::HidePanel;

namespace {
// Each switch's operation, under the name its row gives it.
template <size_t... I>
const eng::CallTable& SwitchCalls(std::index_sequence<I...>) {
    static const eng::CallTable table{eng::call<&UIController::ToggleSwitch<I>>(kSwitches[I].toggle)...};
    return table;
}
}  // namespace

const eng::CallTable* UIController::calls() const {
    static const eng::CallTable table(
        {
            eng::call<&UIController::OnTap>("OnTap"),
            eng::call<&UIController::OnSwipeLeft>("OnSwipeLeft"),
            eng::call<&UIController::OnSwipeRight>("OnSwipeRight"),
            eng::call<&UIController::StartGame>("StartGame"),
            eng::call<&UIController::SpawnMainMenuBtns>("SpawnMainMenuBtns"),
            eng::call<&UIController::RemoveMainMenuBtns>("RemoveMainMenuBtns"),
            eng::call<&UIController::MenuReady>("MenuReady"),
            eng::call<&UIController::ToggleScoreText>("ToggleScoreText"),
            eng::call<&UIController::ShowBestScore>("ShowBestScore"),
            eng::call<&UIController::ShowLastScore>("ShowLastScore"),
            eng::call<&UIController::ToggleWatchAds>("ToggleWatchAds"),
            eng::call<&UIController::ShowPlayBtn>("ShowPlayBtn"),
            eng::call<&UIController::ShowCoinsBtn>("ShowCoinsBtn"),
            eng::call<&UIController::GetCenterCharAndUpdate>("GetCenterCharAndUpdate"),
            eng::call<&UIController::NormalMode>("NormalMode"),
            eng::call<&UIController::FastMode>("FastMode"),
            eng::call<&UIController::OnClick_ChangeMode>("OnClick_ChangeMode"),
            eng::call<&UIController::SwitchToDay>("SwitchToDay"),
            eng::call<&UIController::SwitchToNight>("SwitchToNight"),
            eng::call<&UIController::TryFastMenuE>("TryFastMenuE"),
            eng::call<&UIController::SpawnScore>("SpawnScore"),
            eng::call<&UIController::PlayScoreEffect>("PlayScoreEffect"),
            eng::call<&UIController::UpdateMultiplier>("UpdateMultiplier"),
            eng::call<&UIController::UpdateCurrency>("UpdateCurrency"),
            eng::call<&UIController::AnimateCurrency>("AnimateCurrency"),
            eng::call<&UIController::SetupForMainMenu>("SetupForMainMenu"),
            eng::call<&UIController::ResetValues>("ResetValues"),
            eng::call<&UIController::GameEnd>("GameEnd"),
            eng::call<&UIController::ResetToMainMenu>("ResetToMainMenu"),
            eng::call<&UIController::ResetGameOverMenu>("ResetGameOverMenu"),
            eng::call<&UIController::KillGameOverMenuTweeners>("KillGameOverMenuTweeners"),
            eng::call<&UIController::SaveMeBtn>("SaveMeBtn"),
            eng::call<&UIController::CancelBtn>("CancelBtn"),
            eng::call<&UIController::ReadyBtn>("ReadyBtn"),
            eng::call<&UIController::GameModeBtn>("GameModeBtn"),
            eng::call<&UIController::HowToPlayBtn>("HowToPlayBtn"),
            eng::call<&UIController::ShopBtn>("ShopBtn"),
            eng::call<static_cast<void (UIController::*)(int)>(&UIController::PromptPanelMenu)>("PromptPanelMenu"),
            eng::call<&UIController::RewardedBtnMode>("RewardedBtnMode"),
            eng::call<&UIController::WatchAds>("WatchAds"),
            eng::call<&UIController::GiftsBtn>("GiftsBtn"),
            eng::call<&UIController::SettingsBtn>("SettingsBtn"),
            eng::call<&UIController::ToggleSoundBtn>("ToggleSoundBtn"),
            eng::call<&UIController::ToggleSFXBtn>("ToggleSFXBtn"),
            eng::call<&UIController::RaceBest>("RaceBest"),
            eng::call<&UIController::ShareBtn>("ShareBtn"),
            eng::call<&UIController::RateAppBtn>("RateAppBtn"),
            eng::call<&UIController::LikePageBtn>("LikePageBtn"),
            eng::call<&UIController::ShowAchievements>("ShowAchievements"),
            eng::call<&UIController::HideNewRecordText>("HideNewRecordText"),
            eng::call<&UIController::ShowLeaderboards>("ShowLeaderboards"),
            eng::call<&UIController::WaitToDisable>("WaitToDisable"),
            eng::call<&UIController::ClosePanelNamed>("ClosePanel"),
            eng::call<&UIController::DialogOk>("DialogOk"),
            eng::call<&UIController::DialogClose>("DialogClose"),
        },
        &SwitchCalls(std::make_index_sequence<Switches::kCount>{}));
    return &table;
}

void UIController::awake() {
    _instance = this;
    auto& e = gameObject().engine();
    // The hook and the listener outlive this call and may outlive the controller, so they hold a
    // Ref and check it on each use instead of capturing `this`.
    auto self = eng::Ref<UIController>(this);
    e.addFrameHook([self](double) {
        if (UIController* u = self.get()) u->TakeKeys();
    });
    // A page handed to the system that then could not be shown (no browser).
    e.services().urls().setFailureListener([self](std::string_view) {
        // Opens the message dialog with a type other than "crash", the one whose OK quits the app.
        if (UIController* u = self.get()) u->ShowDialog("info", kPageNotOpened);
    });
}

void UIController::onDestroy() {
    // Cleared only while it still points here: a controller that woke later has already put itself
    // in this place.
    if (_instance == this) _instance = nullptr;
}

// The panel's main button, topmost first: the dialog's OK, the prompt's COOL (or CLOSE), the
// try-fast card's COOL, the pause menu's Ready, the save-me offer's NO THANKS.
bool UIController::PressMainButton() {
    static const char* const kMainButtons[] = {"DialogOk",  "BtnCool",  "BtnClose",       "TryFastCancel", "ReadyBtn",
                                               "CancelBtn", "gotItBtn", "UnlockOnFollow", "ruleCardBtn"};
    for (const char* name : kMainButtons) {
        eng::GameObject* o = gameObject().findChild(name);
        // The lesson's and the rule card's buttons stand on their own canvas.
        if (!o) o = gameObject().engine().findAny(name);
        if (!o || !o->activeInHierarchy()) continue;
        auto* button = o->getComponent<eng::Button>();
        if (!button || !button->isClickable()) continue;
        button->click();
        return true;
    }
    return false;
}

void UIController::TakeKeys() {
    eng::Input& in = gameObject().engine().inputState();
    if (!in.keyPress) {
        keyTaken_ = false;
        return;
    }
    // The key's release frame: it goes with its press.
    if (!in.pointerDown) {
        if (keyTaken_) {
            in.keyPress = false;
            in.pointerUp = false;
            in.pointerHeld = false;
            keyTaken_ = false;
        }
        return;
    }
    // With something open over the menu and no main button on it, the key presses nothing: it
    // never starts a run under a panel or the drawer.
    if (!PressMainButton() && !(OnTheMenu() && AnythingOpenOverMenu())) return;
    keyTaken_ = true;
    in.keyPress = false;
    in.pointerDown = false;
    in.pointerHeld = false;
}

void UIController::start() {
    defaultScoreEffectTrans = scoreEffect.anchoredPosition();
    defaultMultiplierPopTrans = multiplierTempText.anchoredPosition();
    defaultCoinChangeTrans = currencyUpdateText.anchoredPosition();
    if (StoredKeys::ReadInt(StoredKeys::KEY_SoundOff) == 1 && soundImage.image) soundImage.image->sprite = SoundOff;
    if (StoredKeys::ReadInt(StoredKeys::KEY_SFXOff) == 1 && SFXImage.image) SFXImage.image->sprite = SfxOff;
    if (StoredKeys::ReadInt(StoredKeys::TryFastMenuShown) == 1) showRelaxNormalBtns = true;
    ShowAccessSwitches();
}

// The linked carousel comes first, then the global instance; the result is null when there is
// neither, so callers have to check it.
CharactersUI* UIController::Carousel() const {
    if (auto* c = charactersUI.get()) return c;
    return CharactersUI::_instance;
}

InputHandler* UIController::Input() const {
    if (auto* h = _inputHandler.get()) return h;
    return InputHandler::_instance;
}

// The click that opened or closed a panel is not also a tap on the game.
void UIController::DropPendingPress() {
    if (auto* h = Input()) h->mouseDown = false;
}

void UIController::BackKey() {
    // The pause menu is up: back is Ready, also when the run ended in the frame of the pause.
    if (play::HasGameController() && play::IsPaused() && PauseMenu.active()) {
        ReadyBtn();
        return;
    }
    if (play::InRunState()) {
        if (play::IsPaused()) ReadyBtn();
        else play::PauseGame();
        return;
    }
    if (CloseTopmost()) {
        isFirstClick = false;
        quitHint.setActive(false);
        return;
    }
    if (isFirstClick) {
        gameObject().engine().quit();
        return;
    }
    isFirstClick = true;
    CurrentTime = 0;
    quitHint.setActive(true);
}

namespace {
bool Shown(const eng::Ref<GModeUI>& panel) {
    auto* p = panel.get();
    return p && p->gameObject().activeInHierarchy();
}
// The last shown panel of a stack, dropping the ones closed some other way.
GModeUI* TopShown(std::vector<eng::Ref<GModeUI>>& stack) {
    while (!stack.empty()) {
        GModeUI* top = stack.back().get();
        if (top && top->gameObject().activeInHierarchy()) return top;
        stack.pop_back();
    }
    return nullptr;
}
}  // namespace

bool UIController::OnTheMenu() const { return play::InMenuState() && !play::IsGameStarted(); }

bool UIController::AnythingOpenOverMenu() const {
    if (isDrawerOpen || dialogGo.shown()) return true;
    if (RuleCard::instance && RuleCard::instance->Shown()) return true;
    for (const auto* p :
         {&PromptPanel, &RewardedNotAvailable, &ShopUI, &gameModeUI, &followMenu, &CoinsShop, &TryFastMenu, &btnCoolTryFast})
        if (Shown(*p)) return true;
    for (const auto& stack : {&CurrentPanel, &GModeUIPanel})
        for (const auto& p : *stack)
            if (Shown(p)) return true;
    auto* rate = play::RateUs();
    return rate && rate->panel.get() && rate->panel->activeInHierarchy();
}

bool UIController::CloseTopmost() {
    // One thing per press, the topmost first: messages, then the panels opened over others, then
    // the shop and the modes panel, then the drawer.
    if (RuleCard::instance && RuleCard::instance->Shown()) {
        RuleCard::instance->Close();
        return true;
    }
    if (dialogGo.shown()) {
        DialogClose();
        return true;
    }
    if (Shown(PromptPanel)) {
        PromptPanelMenu(0, false);
        isPromptPanel = false;
        return true;
    }
    if (Shown(RewardedNotAvailable)) {
        RewardedBtnMode(0);
        isRewardedPanel = false;
        return true;
    }
    if (auto* rate = play::RateUs(); rate && rate->panel.get() && rate->panel->activeInHierarchy()) {
        rate->CancelButton();
        return true;
    }
    if (GModeUI* top = TopShown(CurrentPanel)) {
        CurrentPanel.pop_back();
        HidePanel(top);
        return true;
    }
    if (GModeUI* top = TopShown(GModeUIPanel)) {
        GModeUIPanel.pop_back();
        GModeUIPanel_Close(top);
        return true;
    }
    if (Shown(ShopUI)) {
        ShopBtn(0);
        isShopBtn = false;
        return true;
    }
    if (Shown(gameModeUI)) {
        GameModeBtn(0);
        isGameModeBtn = false;
        return true;
    }
    if (isDrawerOpen) {
        SettingsBtn();
        return true;
    }
    // Flags of panels closed by their own buttons: nothing is left to close.
    isGameModeBtn = isShopBtn = isPromptPanel = isRewardedPanel = false;
    return false;
}

// The back key: pause or resume a run, close the last panel, or on the bare main menu quit on a
// second press within `timeForClick`.
void UIController::update() {
    auto& e = gameObject().engine();
    if (e.input().backKey) BackKey();
    SyncPromptLines();
    if (isFirstClick && CurrentTime > timeForClick) {
        isFirstClick = false;
        CurrentTime = 0;
        quitHint.setActive(false);
    } else if (isFirstClick) {
        CurrentTime += e.deltaTime();
    }
}
