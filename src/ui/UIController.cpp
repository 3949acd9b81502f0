#include "src/ui/UIController.h"

#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/platform/Services.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Animator.h"
#include "src/ads/Ads_Controller.h"
#include "src/game/GameController.h"
#include "src/input/InputHandler.h"
#include "src/player/PlayerData.h"
#include "src/player/StoredKeys.h"
#include "src/rewards/GiftsController.h"
#include "src/startup/AudioController.h"
#include "src/themes/DayNightController.h"
#include "src/ui/CharactersUI.h"
#include "src/ui/GModeUI.h"

namespace {
constexpr eng::Color kScoreGrey{0.57f, 0.57f, 0.57f, 1};
constexpr eng::Color kGameOverGrey{0.32f, 0.32f, 0.32f, 1};
constexpr eng::Color kScoreEffectGrey{0.7f, 0.7f, 0.7f, 1};
constexpr float kOverlayAlpha = 0.3f;
constexpr float kFooterAway = -300;
constexpr float kHintHeight = 454;
constexpr float kFirstSessionHintHeight = 200;
constexpr float kHintPulseAlpha = 0.8f;
constexpr float kScoreSwap = 2;      // seconds each score line stays
constexpr float kScoreFade = 0.3f;
constexpr float kFacesSwap = 1;      // the free-coins faces
constexpr float kCoinTick = 0.03f;   // seconds per tick of the count-up
constexpr int kCoinTicks = 50;       // a change is counted in about this many ticks
constexpr eng::Vec2 kCoinChangeFrom{180, 65};
constexpr float kCoinChangeTo = -28;
constexpr float kDrawerOpenY = 300;
constexpr float kDrawerButtonsOpenY = 190;
constexpr float kDrawerAnimatorSpeed = 2.5f;
const eng::Vec3 kMenuButtonScale{1.2f, 1.2f, 1.2f};
const eng::Vec3 kToggleScale{1.2f, 1.2f, 1};

// The menu's elastic slide: out-elastic with amplitude 0.3 and period 0.5 s.
eng::TweenOptions E1(float delay = 0) {
    eng::TweenOptions o;
    o.ease = eng::EaseType::OutElastic;
    o.amplitude = 0.3f;
    o.period = 0.5f;
    o.delay = delay;
    return o;
}

eng::TweenOptions Elastic(float amplitude, float period) {
    eng::TweenOptions o;
    o.ease = eng::EaseType::OutElastic;
    o.amplitude = amplitude;
    o.period = period;
    return o;
}

eng::TweenOptions After(float delay, std::function<void()> done = {}) {
    eng::TweenOptions o;
    o.delay = delay;
    o.onComplete = std::move(done);
    return o;
}

void PlayEffect(const char* name, float volume) {
    if (AudioController::instance) AudioController::instance->PlayEffect(name, volume);
}

int LifeTimePlays() {
    return PlayerData::instance ? PlayerData::instance->lifeTimePlays : 0;
}

GModeUI* PanelOf(const UIWidget& w) {
    auto* o = w.object.get();
    return o ? o->getComponent<GModeUI>() : nullptr;
}

void ShowPanel(GModeUI* p) {
    if (p) p->Show();
}

void HidePanel(GModeUI* p) {
    if (p) p->Hide();
}

// The panel behaviour of an element, or plain switching where it has none.
void ShowElement(const UIWidget& w) {
    if (auto* p = PanelOf(w)) p->Show();
    else w.setActive(true);
}

void HideElement(const UIWidget& w) {
    if (auto* p = PanelOf(w)) p->Hide();
    else w.setActive(false);
}
}  // namespace

const eng::CallTable* UIController::calls() const {
    static const eng::CallTable table{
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
        eng::call<&UIController::ShopBtn>("ShopBtn"),
        eng::call<static_cast<void (UIController::*)(int)>(&UIController::PromptPanelMenu)>("PromptPanelMenu"),
        eng::call<&UIController::RewardedBtnMode>("RewardedBtnMode"),
        eng::call<&UIController::WatchAds>("WatchAds"),
        eng::call<&UIController::GiftsBtn>("GiftsBtn"),
        eng::call<&UIController::SettingsBtn>("SettingsBtn"),
        eng::call<&UIController::ToggleSoundBtn>("ToggleSoundBtn"),
        eng::call<&UIController::ToggleSFXBtn>("ToggleSFXBtn"),
        eng::call<&UIController::ShareBtn>("ShareBtn"),
        eng::call<&UIController::RateAppBtn>("RateAppBtn"),
        eng::call<&UIController::LikePageBtn>("LikePageBtn"),
        eng::call<&UIController::ShowAchievements>("ShowAchievements"),
        eng::call<&UIController::ShowLeaderboards>("ShowLeaderboards"),
        eng::call<&UIController::WaitToDisable>("WaitToDisable"),
        eng::call<&UIController::ClosePanelNamed>("ClosePanel"),
        eng::call<&UIController::DialogOk>("DialogOk"),
        eng::call<&UIController::DialogClose>("DialogClose"),
    };
    return &table;
}

void UIController::awake() {
    _instance = this;
}

void UIController::onDestroy() {
    if (_instance == this) _instance = nullptr;
}

void UIController::start() {
    defaultScoreEffectTrans = scoreEffect.anchoredPosition();
    if (StoredKeys::ReadInt(GameController::SOUND_OFF_KEY) == 1 && soundImage.image) soundImage.image->sprite = SoundOff;
    if (StoredKeys::ReadInt(GameController::SFX_OFF_KEY) == 1 && SFXImage.image) SFXImage.image->sprite = SfxOff;
    if (StoredKeys::ReadInt(StoredKeys::TryFastMenuShown) == 1) showRelaxNormalBtns = true;
}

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

std::string UIController::FormatThousands(int value) {
    std::string digits = std::to_string(value);
    size_t start = (value < 0) ? 1 : 0;
    std::string out = digits.substr(0, start);
    size_t n = digits.size() - start;
    for (size_t i = 0; i < n; ++i) {
        out += digits[start + i];
        size_t left = n - i - 1;
        if (left > 0 && left % 3 == 0) out += ',';
    }
    return out;
}

std::string UIController::CoinText(int value) {
    return "^ " + FormatThousands(value);
}

int UIController::CountStep(int change) {
    int s = int(std::ceil(double(change) / kCoinTicks));
    return s == 0 ? 1 : s;
}

// ---- Main menu ----

void UIController::SpawnMainMenuBtns() {
    ClearMainMenuBtnAnims();
    if (LifeTimePlays() == 0) {
        SpawnMainMenuForFirstSession();
        return;
    }
    leaderboardsBtn.MoveYTo(footerPosY, 0.5f, E1(0.35f));
    shopBtn.MoveYTo(footerPosY, 0.5f, E1(0.25f));
    modesBtn.MoveYTo(footerPosY + 18, 0.5f, E1(0.15f));
    shareBtn.MoveYTo(footerPosY, 0.5f, E1(0.25f));
    // The settings button lands last; the menu takes taps from then on.
    eng::TweenOptions last = E1(0.35f);
    last.onComplete = [self = eng::Ref<UIController>(this)] {
        if (auto* ui = self.get()) ui->MenuReady();
    };
    settingsBtn.MoveYTo(footerPosY, 0.5f, std::move(last));

    auto* gc = GameController::_instance;
    int mode = gc ? gc->currentGameModeIndex : 0;
    if (mode == 1) centerImageForTickTok.ScaleTo({2, 2, 2}, 0.3f);
    else if (auto* cui = Carousel()) cui->SpawnCharacterUI(mode == 2);

    eng::Color tint = mainMenuOverlay.color();
    tint.a = kOverlayAlpha;
    mainMenuOverlay.ColorTo(tint, 0.2f);

    currencyText.setActive(true);
    ToggleScoreText();
    UpdateCurrency(true);
}

void UIController::MenuReady() {
    canStartGame = true;
    tts.setAlpha(0);
    tts.setAnchoredPosition({tts.anchoredPosition().x, kHintHeight});
    tts.setActive(true);
    // One pulse per launch; later menus only set the alpha back and the pulse carries on.
    if (ttpAnim) {
        ttpAnim = false;
        eng::TweenOptions pulse;
        pulse.loops = -1;
        pulse.loopType = eng::LoopType::Yoyo;
        tts.FadeTo(kHintPulseAlpha, 1, pulse);
    }
    watchAdsBtn.ScaleTo(kMenuButtonScale, 0.3f);
    if (LifeTimePlays() > 9) {
        DayBtn.ScaleTo({1, 1, 1}, 0.3f);
        NightBtn.ScaleTo({1, 1, 1}, 0.3f);
    }
    if (showRelaxNormalBtns) {
        for (const UIWidget* w : {&NormalModeBtn, &FastModeBtn, &selectionBtn, &modeBG}) w->ScaleTo(kToggleScale, 0.3f);
    }
    if (auto* gift = giftsController.get()) eng::scaleTo(gift->gameObject(), kMenuButtonScale, 0.3f);
    // Nothing else starts the free-coins faces; they take turns from the first ready menu on.
    if (!watchAdsFacesStarted_) {
        watchAdsFacesStarted_ = true;
        ToggleWatchAds();
    }
}

void UIController::SpawnMainMenuForFirstSession() {
    ClearMainMenuBtnAnims();
    tts.setAlpha(0);
    tts.setActive(true);
    eng::log().info("FirstTime");
    tts.setAnchoredPosition({tts.anchoredPosition().x, kFirstSessionHintHeight});
    eng::TweenOptions pulse;
    pulse.loops = -1;
    pulse.loopType = eng::LoopType::Yoyo;
    tts.FadeTo(kHintPulseAlpha, 1, pulse);
    eng::log().info("FadingFirstSession");
    canStartGame = true;
}

void UIController::RemoveMainMenuBtns() {
    ClearMainMenuBtnAnims();
    canStartGame = false;
    tts.setActive(false);

    shopBtn.MoveYTo(kFooterAway, 0.5f, E1(0.15f));
    leaderboardsBtn.MoveYTo(kFooterAway, 0.5f, E1(0.15f));
    modesBtn.MoveYTo(kFooterAway, 0.5f, E1(0.2f));
    shareBtn.MoveYTo(kFooterAway, 0.5f, E1(0.15f));
    settingsBtn.MoveYTo(kFooterAway, 0.5f, E1(0.15f));
    settingsDrawer.MoveYTo(kFooterAway, 0.5f, E1(0.15f));
    isDrawerOpen = false;

    eng::Color tint = mainMenuOverlay.color();
    tint.a = 0;
    mainMenuOverlay.ColorTo(tint, 0.2f);
    bestScoreText.FadeTo(0, 0.2f);
    lastScoreText.FadeTo(0, 0.2f);
    currencyText.setActive(false);

    const eng::Vec3 gone{0, 0, 0};
    watchAdsBtn.ScaleTo(gone, 0.3f);
    if (LifeTimePlays() > 9) {
        DayBtn.ScaleTo(gone, 0.3f);
        NightBtn.ScaleTo(gone, 0.3f);
    }
    for (const UIWidget* w : {&NormalModeBtn, &FastModeBtn, &selectionBtn, &modeBG}) w->ScaleTo(gone, 0.3f);
    if (auto* gift = giftsController.get()) eng::scaleTo(gift->gameObject(), gone, 0.3f);
    centerImageForTickTok.ScaleTo(gone, 0.3f);
    if (auto* cui = Carousel()) cui->RemoveCharacterUI();
}

void UIController::ClearMainMenuBtnAnims() {
    // A killed tween runs no callback: the settings button's slide no longer makes the menu
    // ready, and the score lines' cross-fade ends here.
    for (const UIWidget* w : {&shareBtn, &modesBtn, &leaderboardsBtn, &shopBtn, &settingsBtn, &mainMenuOverlay,
                              &lastScoreText, &bestScoreText, &centerImageForTickTok})
        w->KillTweens();
}

void UIController::ShowCharactersUI(int state, bool shouldRotate) {
    auto* cui = Carousel();
    if (!cui) return;
    if (state != 0) cui->SpawnCharacterUI(shouldRotate);
    else cui->RemoveCharacterUI();
}

void UIController::GetCenterCharAndUpdate() {
    auto* cui = Carousel();
    auto* gc = GameController::_instance;
    if (!cui || !gc) return;
    std::string name = cui->GetCenterCharName();
    if (name != "LOCKED") gc->UpdateChar(name);
}

void UIController::ToggleScoreText() {
    if (PlayerData::instance && PlayerData::instance->playsThisSession > 0) ShowLastScore(0);
    else ShowBestScore(0);
}

void UIController::ShowBestScore(float delay) {
    lastScoreText.FadeTo(0, kScoreFade, After(delay));
    bestScoreText.FadeTo(1, kScoreFade, After(delay, [self = eng::Ref<UIController>(this)] {
        if (auto* ui = self.get()) ui->ShowLastScore(kScoreSwap);
    }));
}

void UIController::ShowLastScore(float delay) {
    bestScoreText.FadeTo(0, kScoreFade, After(delay));
    lastScoreText.FadeTo(1, kScoreFade, After(delay, [self = eng::Ref<UIController>(this)] {
        if (auto* ui = self.get()) ui->ShowBestScore(kScoreSwap);
    }));
}

void UIController::ToggleWatchAds() {
    ShowPlayBtn(0);
}

void UIController::ShowPlayBtn(float delay) {
    watchAdsImage1.FadeTo(0, kFacesSwap, After(delay));
    watchAdsImage2.FadeTo(1, kFacesSwap, After(delay, [self = eng::Ref<UIController>(this)] {
        if (auto* ui = self.get()) ui->ShowCoinsBtn(kFacesSwap);
    }));
}

void UIController::ShowCoinsBtn(float delay) {
    watchAdsImage2.FadeTo(0, kFacesSwap, After(delay));
    watchAdsImage1.FadeTo(1, kFacesSwap, After(delay, [self = eng::Ref<UIController>(this)] {
        if (auto* ui = self.get()) ui->ShowPlayBtn(kFacesSwap);
    }));
}

void UIController::OnTap() {
    if (canStartGame && GameController::_instance) GameController::_instance->GameStart();
}

namespace {
bool PanelOpen(const eng::Ref<GModeUI>& panel) {
    auto* p = panel.get();
    return p && p->gameObject().activeSelf();
}
}  // namespace

void UIController::OnSwipeLeft() {
    if (PanelOpen(gameModeUI)) return;
    PlayEffect("scrollSound", 0.7f);
    if (auto* cui = Carousel()) cui->MoveRight(true);
}

void UIController::OnSwipeRight() {
    if (PanelOpen(gameModeUI)) return;
    PlayEffect("scrollSound", 0.7f);
    if (auto* cui = Carousel()) cui->MoveLeft(true);
}

void UIController::NormalMode() {
    StoredKeys::Write(StoredKeys::isFastMode, 0);
    if (auto* gc = GameController::_instance) {
        gc->SpeedDivider = 1.3f;
        gc->isFastMode = false;
    }
    selectionBtn.LocalXTo(-170, 0.5f);
    // The visible button of the pair switches to the other speed.
    NormalModeBtn.setActive(false);
    FastModeBtn.setActive(true);
    FastModeBtn.setAsLastSibling();
    FastModeBtn.setInteractable(true);
    NormalModeBtn.setInteractable(false);
}

void UIController::FastMode() {
    StoredKeys::Write(StoredKeys::isFastMode, 1);
    if (auto* gc = GameController::_instance) {
        gc->SpeedDivider = 1.0f;
        gc->isFastMode = true;
    }
    selectionBtn.LocalXTo(172, 0.5f);
    NormalModeBtn.setActive(true);
    FastModeBtn.setActive(false);
    NormalModeBtn.setAsLastSibling();
    FastModeBtn.setInteractable(false);
    NormalModeBtn.setInteractable(true);
}

void UIController::OnClick_ChangeMode() {
    auto* gc = GameController::_instance;
    if (gc && gc->isFastMode) NormalMode();
    else FastMode();
    // The end of a run stores the best in memory under the key of the speed chosen then, so the
    // best of the newly chosen speed must be the one in memory.
    if (gc && PlayerData::instance) {
        int best = StoredKeys::ReadCount(PlayerData::HighScoreKey(gc->currentGameModeIndex, gc->isFastMode));
        PlayerData::instance->highScore = best;
        bestScoreText.setText("Best " + std::to_string(best));
    }
}

void UIController::SwitchToDay(bool UpdateTheme) {
    DayBtn.FadeTo(0, 1);
    NightBtn.FadeTo(1, 1);
    if (auto* dn = DayNightController::_instance) dn->DayTheme(UpdateTheme);
    NightBtn.setAsLastSibling();
    NightBtn.setInteractable(true);
    DayBtn.setInteractable(false);
}

void UIController::SwitchToNight(bool UpdateTheme) {
    DayBtn.FadeTo(1, 1);
    NightBtn.FadeTo(0, 1);
    if (auto* dn = DayNightController::_instance) dn->NightTheme(UpdateTheme);
    DayBtn.setAsLastSibling();
    NightBtn.setInteractable(false);
    DayBtn.setInteractable(true);
}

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

eng::Sequence UIController::TryFastMenuE() {
    co_await eng::WaitSeconds{1.7f};
    PlayEffect("scoreSound", 1);
    GModeUIPanel_Open(TryFastMenu.get());
    co_await eng::WaitSeconds{1.0f};
    PlayEffect("tapSound", 0.8f);
    ShowPanel(PanelOf(FastModeBtn));
    NormalModeBtn.setScale(kToggleScale);
    ShowPanel(PanelOf(selectionBtn));
    ShowPanel(PanelOf(modeBG));
    co_await eng::WaitSeconds{1.0f};
    PlayEffect("tapSound", 0.8f);
    GModeUIPanel_Open(btnCoolTryFast.get());
    if (auto* cancel = TryFastCancel.get()) cancel->setEnabled(true);
    MainMenuCanvas.setInteractable(true);
    if (InputHandler::_instance) InputHandler::_instance->CAN_DETECT_INPUT = true;
    showRelaxNormalBtns = true;
}

void UIController::BackKey() {
    auto* gc = GameController::_instance;
    if (gc && gc->CurrentGameState != GameController::CurrentState::MainMenu) {
        if (GameController::isPaused) ReadyBtn();
        else gc->PauseGame();
        return;
    }
    if (!CurrentPanel.empty()) {
        GModeUI* top = CurrentPanel.back().get();
        CurrentPanel.pop_back();
        HidePanel(top);
        return;
    }
    if (!GModeUIPanel.empty()) {
        GModeUI* top = GModeUIPanel.back().get();
        GModeUIPanel.pop_back();
        GModeUIPanel_Close(top);
        return;
    }
    if (isGameModeBtn) {
        GameModeBtn(0);
        isGameModeBtn = false;
    } else if (isShopBtn) {
        ShopBtn(0);
        isShopBtn = false;
    } else if (isPromptPanel) {
        PromptPanelMenu(0, false);
        isPromptPanel = false;
    } else if (isRewardedPanel) {
        RewardedBtnMode(0);
        isRewardedPanel = false;
    } else if (isFirstClick) {
        gameObject().engine().quit();
    } else {
        isFirstClick = true;
    }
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
    } else if (isFirstClick) {
        CurrentTime += e.deltaTime();
    }
}

// ---- In-run display and coins ----

void UIController::StartGame() {
    newRecord = false;
    RemoveMainMenuBtns();
    invoke("SpawnScore", 0.5f);
    scoreText.setColor(kScoreGrey);
}

void UIController::SpawnScore() {
    int best = PlayerData::instance ? PlayerData::instance->highScore : 0;
    bestScoreText.setText("Best " + std::to_string(best));
    scoreText.setColor(kScoreGrey);
    scoreText.setActive(true);
}

void UIController::UpdateScore(int score, int highScore, int currency) {
    scoreText.ShakeScale(0.1f, 1);
    scoreText.setText(std::to_string(score));
    scoreGameOverText.setText(std::to_string(score));
    if (highScore != -1) {
        newRecord = true;
        bestScoreText.setText("Best " + std::to_string(highScore));
    }
    if (currency != -1) ShowCoins(currency);
}

void UIController::PlayScoreEffect(int scoreOffset) {
    scoreEffect.KillTweens();
    scoreEffect.setText((scoreOffset > 0 ? "+" : "") + std::to_string(scoreOffset));
    scoreEffect.setAnchoredPosition(defaultScoreEffectTrans);
    scoreEffect.setColor(kScoreEffectGrey);
    scoreEffect.FadeTo(0, 1);
    eng::TweenOptions up;
    up.relative = true;
    scoreEffect.MoveYTo(100, 1, up);
}

void UIController::UpdateMultiplier(int multiplier) {
    auto* gc = GameController::_instance;
    multiplierTempText.setText("x " + std::to_string(multiplier));
    multiplierTempText.setAnchoredPosition({0, (gc && gc->currentGameModeIndex == 1) ? 90.0f : 0.0f});
    multiplierTempText.FadeTo(1, 0.01f);
    // The scale is not reset: from the second pop-up on it starts at 1.5.
    eng::TweenOptions pop = E1();
    pop.onComplete = [self = eng::Ref<UIController>(this), multiplier] {
        auto* ui = self.get();
        if (!ui) return;
        ui->multiplierTempText.FadeTo(0, 0.4f);
        PlayEffect("multiplierMovementSound", 1);
        // The flight ends where the resting text stands on the canvas.
        eng::Vec2 to = ui->multiplierTempText.anchoredPosition();
        auto* from = ui->multiplierTempText.rect.get();
        auto* rest = ui->multiplierText.rect.get();
        if (from && rest) to = to + (rest->canvasPivot() - from->canvasPivot());
        eng::TweenOptions fly;
        fly.onComplete = [self, multiplier] {
            auto* u = self.get();
            if (!u) return;
            if (multiplier > 1) u->multiplierText.setActive(true);
            u->multiplierText.setText("x " + std::to_string(multiplier));
            u->multiplierText.ShakeScale(0.5f, 0.8f);
        };
        ui->multiplierTempText.AnchoredTo(to, 0.3f, std::move(fly));
    };
    multiplierTempText.ScaleTo({1.5f, 1.5f, 1.5f}, 0.3f, std::move(pop));
}

void UIController::ShowCoins(int value) {
    Currency_Count = FormatThousands(value);
    std::string text = "^ " + Currency_Count;
    currencyText.setText(text);
    ThemecurrencyText.setText(text);
}

void UIController::UpdateCurrency(bool shouldAnimate) {
    currencyText.KillTweens();
    ThemecurrencyText.KillTweens();
    auto* pd = PlayerData::instance;
    if (!pd) return;
    if (!shouldAnimate) {
        currencyText.ShakeScale(0.5f, 0.3f, true);
        if (ThemecurrencyText.shown()) ThemecurrencyText.ShakeScale(0.3f, 0.6f, true);
        ShowCoins(pd->currency);
        return;
    }
    // Widened: a balance near the int limits must not wrap the difference.
    long long diff = (long long)pd->currency - pd->tempCurrency;
    difference = diff > INT_MAX ? INT_MAX : (diff < INT_MIN ? INT_MIN : int(diff));
    std::string change = difference > 0 ? "+" : "";
    step = CountStep(difference);
    if (difference == 0) return;
    // The count starts from the counted figure: the return to the menu has already written the
    // new balance, which would otherwise stand until the first tick drops it back.
    ShowCoins(pd->tempCurrency);
    currencyUpdateText.setText(change + std::to_string(difference));
    currencyUpdateText.setAnchoredPosition(kCoinChangeFrom);
    currencyUpdateText.setActive(true);
    // The count starts once the change has flown onto the counter. A count already running is
    // not cancelled: the two repetitions join and both end on the balance.
    eng::TweenOptions landed;
    landed.onComplete = [self = eng::Ref<UIController>(this)] {
        auto* ui = self.get();
        if (!ui) return;
        ui->currencyText.ShakeScale(0.5f, 0.3f);
        if (ui->ThemecurrencyText.shown()) ui->ThemecurrencyText.ShakeScale(0.5f, 0.3f);
        ui->invokeRepeating("AnimateCurrency", kCoinTick, kCoinTick);
    };
    currencyUpdateText.MoveYTo(kCoinChangeTo, 0.2f, std::move(landed));
}

void UIController::AnimateCurrency() {
    auto* pd = PlayerData::instance;
    if (!pd) {
        cancelInvoke("AnimateCurrency");
        return;
    }
    int old = pd->tempCurrency;
    pd->tempCurrency = StoredKeys::SaturatingAdd(pd->tempCurrency, step);
    std::string change = old > pd->currency ? "" : "+";
    difference = StoredKeys::SaturatingAdd(difference, -step);
    PlayEffect("scoreSound", 1);
    ShowCoins(pd->tempCurrency);
    currencyUpdateText.setText(change + std::to_string(difference));
    int t = pd->tempCurrency, c = pd->currency;
    if (t == c || (step < 0 && t < c) || (step > 0 && t > c)) {
        // A change that is not a multiple of the step passes the balance on its last tick; the
        // display still ends on the balance itself.
        cancelInvoke("AnimateCurrency");
        ShowCoins(c);
        currencyUpdateText.setActive(false);
        currencyText.setScale({1, 1, 1});
        ThemecurrencyText.setScale({1, 1, 1});
    }
}

void UIController::SetupForMainMenu() {
    cancelInvoke("SpawnScore");
    scoreText.setActive(false);
    ResetGameOverMenu();
}

void UIController::ResetValues() {
    scoreText.setText("0");
    scoreGameOverText.setText("0");
}

// ---- Game over, save-me and pause ----

void UIController::GameEnd() {
    scoreText.setColor(kGameOverGrey);
    cancelInvoke("SpawnScore");
    scoreText.setActive(true);
    PlayGameOverAnim();
}

void UIController::PlayGameOverAnim() {
    gameOverScoreHolder.KillTweens();
    if (!newRecord) bestScoreText.FadeTo(1, 0.5f);
    newRecordText.setActive(newRecord);
    lastScoreText.setText("Score " + scoreText.text());
    SpawnGameOverBtns();
}

void UIController::SpawnGameOverBtns() {
    invoke("ResetToMainMenu", 0.1f);
}

void UIController::ResetToMainMenu() {
    multiplierText.KillTweens();
    multiplierTempText.KillTweens();
    multiplierText.setActive(false);
    if (auto* gc = GameController::_instance) gc->ResetToMainMenu();
}

void UIController::ResetGameOverMenu() {
    gameOverScoreHolder.KillTweens();
    bestScoreText.FadeTo(0, 0.2f);
    newRecordText.setActive(false);
    ResetValues();
}

void UIController::KillGameOverMenuTweeners() {
    gameOverScoreHolder.KillTweens();
}

void UIController::SaveMeBtn() {
    auto* gc = GameController::_instance;
    SaveMeMenu.setInteractable(false);
    PlayEffect("tapSound", 0.8f);
    if (gc) gc->StopTimer();
    if (gameObject().engine().developmentMode()) {
        // No video on a development run: straight to the pause menu, whose Ready continues.
        HideElement(SaveMeMenu);
        ShowElement(PauseMenu);
        if (gc && gc->After321State == GameController::_PlayerState::None)
            gc->After321State = GameController::_PlayerState::Respawning;
    } else if (auto* ads = Ads_Controller::instance) {
        // The network was found when the ball died; the reward swaps this panel for the pause menu.
        ads->Show_Rewarded(Ads_Controller::Rewarded::Respawn);
    }
    if (gc) {
        gc->CurrentGameState = GameController::CurrentState::Respawning;
        gc->RespawnDone += 1;
    }
}

void UIController::CancelBtn() {
    auto* gc = GameController::_instance;
    if (gc) gc->CurrentGameState = GameController::CurrentState::MainMenu;
    SaveMeMenu.setInteractable(false);
    PlayEffect("tapSound", 0.8f);
    if (gc) gc->StopTimer();
    HideElement(SaveMeMenu);
    if (gc) gc->EndGame();
}

void UIController::ReadyBtn() {
    auto* gc = GameController::_instance;
    if (gc) {
        switch (gc->CurrentGameState) {
            case GameController::CurrentState::Playing:
                gc->After321State = GameController::_PlayerState::Resuming;
                _321.setActive(true);
                break;
            case GameController::CurrentState::Respawning:
                gc->After321State = GameController::_PlayerState::Respawning;
                gc->SavePlayer();
                break;
            case GameController::CurrentState::RewardPanel:
                gc->TimeScaleaValue(1);
                // The pause held every tween; the offer's own go on (the hint's pulse among
                // them), the rings of the death stay where they stand.
                gc->ReleasePausedTweens();
                break;
            case GameController::CurrentState::MainMenu:
                break;
        }
    }
    GameController::isPaused = false;
    HideElement(PauseMenu);
    if (AudioController::instance) AudioController::instance->UnMuteAllSound();
}

// ---- The menu's buttons and the panels they open ----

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

void UIController::ShopBtn(int state) {
    if (state == 1) {
        isShopBtn = true;
        tts.setActive(false);
        headerHolder.setActive(false);
        ShowPanel(ShopUI.get());
    } else {
        headerHolder.setActive(true);
        if (isFirstTime) isFirstTime = false;
        else tts.setActive(true);
        HidePanel(ShopUI.get());
    }
    DropPendingPress();
}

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

void UIController::WatchAds() {
    auto* ads = Ads_Controller::instance;
    if (ads && ads->Has_Rewarded()) ads->Show_Rewarded(Ads_Controller::Rewarded::Coins);
    else RewardedBtnMode(1);
}

void UIController::GiftsBtn() {
    // The gift answers "CollectGift" itself.
    if (auto* gift = giftsController.get()) gift->gameObject().sendMessage("CollectGift");
}

void UIController::SettingsBtn() {
    settingsDrawer.KillTweens();
    auto* drawer = settingsDrawer.object.get();
    auto* anim = drawer ? drawer->getComponent<eng::Animator>() : nullptr;
    if (isDrawerOpen) {
        if (anim) {
            anim->play("FadeOut");
            anim->speed = kDrawerAnimatorSpeed;
        }
        rateBtn.MoveYTo(0, 0.3f);
        SoundBtn.MoveYTo(0, 0.3f);
        settingsDrawer.MoveYTo(footerPosY, 0.4f, Elastic(0.7f, 0.5f));
    } else {
        if (anim) {
            anim->play("FadeIn");
            anim->speed = kDrawerAnimatorSpeed;
        }
        rateBtn.MoveYTo(kDrawerButtonsOpenY, 0.4f);
        SoundBtn.MoveYTo(kDrawerButtonsOpenY, 0.4f);
        settingsDrawer.MoveYTo(kDrawerOpenY, 0.4f, Elastic(1, 0.5f));
    }
    isDrawerOpen = !isDrawerOpen;
}

void UIController::ToggleSoundBtn() {
    auto* audio = AudioController::instance;
    if (!audio) return;
    // The picture of the state after the switch.
    if (auto* img = soundImage.image.get()) img->sprite = audio->isEffectsEnabled ? SoundOff : SoundOn;
    audio->ToggleSound();
}

void UIController::ToggleSFXBtn() {
    auto* audio = AudioController::instance;
    if (!audio) return;
    if (auto* img = SFXImage.image.get()) img->sprite = audio->isSFXEnabled ? SfxOff : SfxOn;
    audio->ToggleSFX();
}

void UIController::ShareBtn() {
    int best = PlayerData::instance ? PlayerData::instance->highScore : 0;
    std::string text = best != 0 ? "OMG, I scored " + std::to_string(best) +
                                       " in TWIRQS!\nBet you can't beat my score!\n"
                                 : std::string("OMG, I just found this amazing game! Check it out:\n");
    text += GameController::GAME_LINK_ANDROID;
    gameObject().engine().services().shareSheet().share("Twirqs", text, "Share via...");
}

void UIController::RateAppBtn() {
    gameObject().engine().services().urls().open(GameController::GAME_LINK_ANDROID);
    if (StoredKeys::ReadInt(StoredKeys::RateClicked) != 1) {
        if (auto* gc = GameController::_instance) gc->UpdateCurrency(1000);
        eng::log().info("Rate Clicked");
        StoredKeys::Write(StoredKeys::RateClicked, 1);
    }
}

void UIController::LikePageBtn() {
    gameObject().engine().services().urls().open(GameController::SOCIAL_PAGE_LINK);
}

namespace {
// Opens a native screen of the game services, or asks for a sign-in first.
void OpenServicesScreen(bool achievements) {
    PlayEffect("Tap", 0.8f);
    auto& services = eng::engine().services().gameServices();
    if (services.isSignedIn()) {
        if (achievements) services.showAchievementsUI();
        else services.showLeaderboardUI();
        return;
    }
    services.authenticate([](bool ok) { eng::log().info(ok ? "Sign-in succeeded" : "Sign-in failed"); });
    if (auto* gc = GameController::_instance) gc->startSequence("CheckSignIn");
}
}  // namespace

void UIController::ShowAchievements() {
    OpenServicesScreen(true);
}

void UIController::ShowLeaderboards() {
    OpenServicesScreen(false);
}

eng::Sequence UIController::WaitToDisable() {
    co_await eng::WaitSeconds{0.1f};
    settingsDrawer.setActive(false);
}

void UIController::ClosePanel(eng::GameObject* panel) {
    if (!panel) return;
    if (auto* anim = panel->getComponent<eng::Animator>()) anim->play("ClosePanel");
    startSequence(SwitchOffAfter(eng::ObjectRef(panel), kClosePanelSeconds));
}

void UIController::ClosePanelNamed(std::string panelName) {
    // Only the interface's own panels: a name is looked up below this canvas, nowhere else.
    if (auto* panel = gameObject().findChild(panelName)) ClosePanel(panel);
    else eng::log().warning("ClosePanel: no such panel on the canvas");
}

eng::Sequence UIController::SwitchOffAfter(eng::ObjectRef panel, float seconds) {
    co_await eng::WaitSeconds{seconds};
    if (auto* p = panel.get()) p->setActive(false);
}

void UIController::ShowDialog(std::string type, std::string text) {
    dialogType = std::move(type);
    dialogText.setText(text);
    ShowElement(dialogGo);
}

void UIController::DialogOk() {
    if (dialogType == "crash") gameObject().engine().quit();
    else DialogClose();
}

void UIController::DialogClose() {
    HideElement(dialogGo);
}

std::string UIController::WrapLines(std::string_view text, size_t length) {
    if (length == 0) return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    size_t col = 0;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '\n') {
            out += c;
            col = 0;
            ++i;
            continue;
        }
        if (c == ' ') {
            ++i;
            continue;
        }
        size_t end = text.find_first_of(" \n", i);
        if (end == std::string_view::npos) end = text.size();
        std::string_view word = text.substr(i, end - i);
        i = end;
        while (!word.empty()) {
            if (col == 0) {
                if (word.size() <= length) {
                    out += word;
                    col = word.size();
                    break;
                }
                // A word longer than a line is cut.
                out += word.substr(0, length);
                out += '\n';
                word.remove_prefix(length);
            } else if (col + 1 + word.size() <= length) {
                out += ' ';
                out += word;
                col += 1 + word.size();
                break;
            } else {
                out += '\n';
                col = 0;
            }
        }
    }
    return out;
}

void UIController::SyncPromptLines() {
    auto* source = infoText.label.get();
    if (!source || !infoTextLines.label || source->text == promptLinesSource_) return;
    promptLinesSource_ = source->text;
    infoTextLines.setText(WrapLines(promptLinesSource_, kPromptLineLength));
}

std::vector<std::pair<const char*, const UIWidget*>> UIController::Widgets() const {
    return {{"tts", &tts},
            {"centerImageForTickTok", &centerImageForTickTok},
            {"mainMenuOverlay", &mainMenuOverlay},
            {"leaderboardsBtn", &leaderboardsBtn},
            {"shopBtn", &shopBtn},
            {"modesBtn", &modesBtn},
            {"shareBtn", &shareBtn},
            {"settingsBtn", &settingsBtn},
            {"settingsDrawer", &settingsDrawer},
            {"rateBtn", &rateBtn},
            {"SoundBtn", &SoundBtn},
            {"watchAdsBtn", &watchAdsBtn},
            {"watchAdsImage1", &watchAdsImage1},
            {"watchAdsImage2", &watchAdsImage2},
            {"DayBtn", &DayBtn},
            {"NightBtn", &NightBtn},
            {"NormalModeBtn", &NormalModeBtn},
            {"FastModeBtn", &FastModeBtn},
            {"selectionBtn", &selectionBtn},
            {"modeBG", &modeBG},
            {"headerHolder", &headerHolder},
            {"lastScoreText", &lastScoreText},
            {"bestScoreText", &bestScoreText},
            {"newRecordText", &newRecordText},
            {"gameOverScoreHolder", &gameOverScoreHolder},
            {"MainMenuCanvas", &MainMenuCanvas},
            {"OntapCanvas", &OntapCanvas},
            {"DayNightToggle", &DayNightToggle},
            {"RelaxNormalToggle", &RelaxNormalToggle},
            {"SaveMeMenu", &SaveMeMenu},
            {"SaveMeBtnFill", &SaveMeBtnFill},
            {"PauseMenu", &PauseMenu},
            {"_321", &_321},
            {"PromptHeadingText", &PromptHeadingText},
            {"infoText", &infoText},
            {"infoTextLines", &infoTextLines},
            {"BtnCool", &BtnCool},
            {"BtnClose", &BtnClose},
            {"promptBG", &promptBG},
            {"soundImage", &soundImage},
            {"SFXImage", &SFXImage},
            {"dialogGo", &dialogGo},
            {"dialogText", &dialogText},
            {"scoreText", &scoreText},
            {"scoreGameOverText", &scoreGameOverText},
            {"scoreEffect", &scoreEffect},
            {"multiplierText", &multiplierText},
            {"multiplierTempText", &multiplierTempText},
            {"currencyText", &currencyText},
            {"ThemecurrencyText", &ThemecurrencyText},
            {"currencyUpdateText", &currencyUpdateText}};
}
