#include <filesystem>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/platform/Services.h"
#include "engine/prefs/PrefStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "src/access/Switches.h"
#include "src/ads/Ads_Controller.h"
#include "src/ads/AdvertOverlay.h"
#include "src/daily/DailyRun.h"
#include "src/input/InputHandler.h"
#include "src/play/ModeCatalog.h"
#include "src/play/PlayServices.h"
#include "src/player/PlayerData.h"
#include "src/player/StoredKeys.h"
#include "src/rewards/GiftsController.h"
#include "src/share/RunPath.h"
#include "src/startup/AudioController.h"
#include "src/themes/DayNightController.h"
#include "src/track/RunTracks.h"
#include "src/ui/CharactersUI.h"
#include "src/ui/UIController.h"
#include "src/ui/UITweens.h"
#include "src/ui/_321.h"
#include "src/uikit/GModeUI.h"
#include "src/uikit/MenuKit.h"

// The main menu: its buttons coming and going, the score lines, the carousel, the speed and
// day/night toggles, the settings drawer and the footer's buttons.

using uitweens::After;
using uitweens::E1;
using uitweens::Elastic;
using uitweens::PlayEffect;

namespace {
constexpr float kOverlayAlpha = 0.3f;
constexpr float kFooterAway = -300;
// Under the carousel's play button, below the ball's orbit and above the speed toggle.
constexpr float kHintHeight = 290;
constexpr float kFirstSessionHintHeight = 200;
constexpr float kHintPulseAlpha = 0.8f;
constexpr float kScoreSwap = 2;  // seconds each score line stays
constexpr float kScoreFade = 0.3f;
constexpr float kFacesSwap = 1;  // the free-coins faces
constexpr float kDrawerOpenY = 300;
constexpr float kDrawerButtonsOpenY = 190;
constexpr float kDrawerAnimatorSpeed = 2.5f;
const eng::Vec3 kMenuButtonScale{1.2f, 1.2f, 1.2f};
const eng::Vec3 kToggleScale{1.2f, 1.2f, 1};

int LifeTimePlays() { return PlayerData::instance ? PlayerData::instance->lifeTimePlays : 0; }
}  // namespace

void UIController::SpawnMainMenuBtns() {
    ClearMainMenuBtnAnims();
    if (LifeTimePlays() == 0) {
        SpawnMainMenuForFirstSession();
        return;
    }
    if (play::HasGameController()) ShowChosenMode(play::CurrentMode());
    modeNameText.setActive(true);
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

    int mode = play::CurrentMode();
    const MenuCentre centre = ModeCatalog::Row(mode).menuCentre;
    if (centre == MenuCentre::hand) centerImageForTickTok.ScaleTo({2, 2, 2}, 0.3f);
    else if (auto* cui = Carousel()) cui->SpawnCharacterUI(centre == MenuCentre::turningCharacter);

    eng::Color tint = mainMenuOverlay.color();
    tint.a = kOverlayAlpha;
    mainMenuOverlay.ColorTo(tint, 0.2f);

    currencyText.setActive(true);
    ToggleScoreText();
    UpdateCurrency(true);
}

// Runs on both ways to a ready menu, MenuReady and the first session. toldCannotSave_ is set
// before the dialog opens, so this controller tells the player once, however often the menu
// returns.
void UIController::TellIfProgressIsNotSaved() {
    if (toldCannotSave_) return;
    const eng::PrefStore& prefs = gameObject().engine().prefs();
    // A store kept in memory on purpose (tests, tools) has nothing to tell.
    if (prefs.filePath().empty() || prefs.canSave()) return;
    toldCannotSave_ = true;
    ShowDialog("info", std::string(kCannotSave) + prefs.directory().string() + ".");
}

void UIController::MenuReady() {
    canStartGame = true;
    TellIfProgressIsNotSaved();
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
    // No network to serve a video: no button that offers one.
    if (Ads_Controller::VideosOffered()) watchAdsBtn.ScaleTo(kMenuButtonScale, 0.3f);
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

void UIController::RestartForRun() {
    for (const UIWidget* w : {&scoreEffect, &multiplierTempText, &currencyUpdateText}) {
        w->KillTweens();
        w->setText("");
        w->setAlpha(0);
    }
    scoreEffect.setAnchoredPosition(defaultScoreEffectTrans);
    multiplierTempText.setAnchoredPosition(defaultMultiplierPopTrans);
    multiplierTempText.setScale({1, 1, 1});
    currencyUpdateText.setAnchoredPosition(defaultCoinChangeTrans);
    multiplierText.KillTweens();
    multiplierText.setText("x 1");
    multiplierText.setActive(false);
    if (auto* countdown = _321.object.get()) _321::RewindDigits(*countdown);
    if (auto* overlay = AdvertOverlay::instance) overlay->ForgetShown();
    // The pulse the next menus carry on is this one.
    ttpAnim = false;
    tts.KillTweens();
    tts.setAlpha(0);
    eng::TweenOptions pulse;
    pulse.loops = -1;
    pulse.loopType = eng::LoopType::Yoyo;
    tts.FadeTo(kHintPulseAlpha, 1, pulse);
    if (watchAdsFacesStarted_) {
        watchAdsImage1.KillTweens();
        watchAdsImage2.KillTweens();
        watchAdsImage1.setAlpha(1);
        watchAdsImage2.setAlpha(0);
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
    // The run the lesson turned into has ended: its score stands where the player looks.
    if (runEndedThisLaunch) ShowLastScore(0);
    canStartGame = true;
    TellIfProgressIsNotSaved();
}

void UIController::RemoveMainMenuBtns() {
    ClearMainMenuBtnAnims();
    canStartGame = false;
    tts.setActive(false);
    modeNameText.setActive(false);
    quitHint.setActive(false);
    cancelInvoke("HideNewRecordText");
    newRecordText.setActive(false);

    shopBtn.MoveYTo(kFooterAway, 0.5f, E1(0.15f));
    leaderboardsBtn.MoveYTo(kFooterAway, 0.5f, E1(0.15f));
    modesBtn.MoveYTo(kFooterAway, 0.5f, E1(0.2f));
    shareBtn.MoveYTo(kFooterAway, 0.5f, E1(0.15f));
    settingsBtn.MoveYTo(kFooterAway, 0.5f, E1(0.15f));
    settingsDrawer.MoveYTo(kFooterAway, 0.5f, E1(0.15f));
    if (isDrawerOpen) DimBehindDrawer(false);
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
    for (const UIWidget* w : {&shareBtn, &modesBtn, &leaderboardsBtn, &shopBtn, &settingsBtn, &mainMenuOverlay, &lastScoreText,
                              &bestScoreText, &centerImageForTickTok})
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
    if (!cui || !play::HasGameController()) return;
    std::string name = cui->GetCenterCharName();
    if (name != "LOCKED") play::UpdateChar(name);
}

// Starts the endless swap of the two score lines, with the last score first once a run was played
// this session. Call it only after ClearMainMenuBtnAnims has ended the previous chain, or two
// chains would fade the same texts.
void UIController::ToggleScoreText() {
    if (PlayerData::instance && PlayerData::instance->playsThisSession > 0) ShowLastScore(0);
    else ShowBestScore(0);
}

// The two share one line: the one leaving fades out in the first half of the swap and the one
// coming fades in in the second, so "Score" and "Best" are never drawn over each other.
void UIController::ShowBestScore(float delay) {
    lastScoreText.FadeTo(0, kScoreFade / 2, After(delay));
    bestScoreText.FadeTo(1, kScoreFade / 2, After(delay + kScoreFade / 2, [self = eng::Ref<UIController>(this)] {
                             if (auto* ui = self.get()) ui->ShowLastScore(kScoreSwap);
                         }));
}

void UIController::ShowLastScore(float delay) {
    bestScoreText.FadeTo(0, kScoreFade / 2, After(delay));
    lastScoreText.FadeTo(1, kScoreFade / 2, After(delay + kScoreFade / 2, [self = eng::Ref<UIController>(this)] {
                             if (auto* ui = self.get()) ui->ShowBestScore(kScoreSwap);
                         }));
}

void UIController::ToggleWatchAds() { ShowPlayBtn(0); }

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
    // A tap beside a panel, a message or the open drawer is not a start.
    if (AnythingOpenOverMenu()) return;
    // A tap on a side card turns it to the centre instead.
    auto* input = Input();
    if (auto* cui = Carousel(); cui && input && OnTheMenu() && cui->TapAt(input->secondPressPos)) {
        PlayEffect("scrollSound", 0.7f);
        return;
    }
    if (canStartGame) play::RequestRunStart();
}

namespace {
// An empty or expired reference counts as closed, so a panel that doesn't exist can't block the
// swipes.
bool PanelOpen(const eng::Ref<GModeUI>& panel) {
    auto* p = panel.get();
    return p && p->gameObject().activeSelf();
}
}  // namespace

// Directions cross over: a swipe to the left asks for MoveRight, and OnSwipeRight asks for
// MoveLeft. Swipes are ignored while the modes or follow panel is open, so the carousel doesn't
// turn behind it.
void UIController::OnSwipeLeft() {
    if (PanelOpen(gameModeUI) || PanelOpen(followMenu)) return;
    PlayEffect("scrollSound", 0.7f);
    if (auto* cui = Carousel()) cui->MoveRight(true);
}

void UIController::OnSwipeRight() {
    if (PanelOpen(gameModeUI) || PanelOpen(followMenu)) return;
    PlayEffect("scrollSound", 0.7f);
    if (auto* cui = Carousel()) cui->MoveLeft(true);
}

void UIController::NormalMode() {
    StoredKeys::Write(StoredKeys::isFastMode, 0);
    play::SetSpeed(false);
    selectionBtn.LocalXTo(-170, 0.5f);
    // The visible button of the pair switches to the other speed.
    NormalModeBtn.setActive(false);
    FastModeBtn.setActive(true);
    FastModeBtn.setAsLastSibling();
    FastModeBtn.setInteractable(true);
    NormalModeBtn.setInteractable(false);
    if (play::HasGameController()) ShowChosenMode(play::CurrentMode());
}

void UIController::FastMode() {
    // The daily run is at normal speed: at fast speed the run is an ordinary one.
    if (DailyRun::instance) DailyRun::instance->Forget();
    StoredKeys::Write(StoredKeys::isFastMode, 1);
    play::SetSpeed(true);
    selectionBtn.LocalXTo(172, 0.5f);
    NormalModeBtn.setActive(true);
    FastModeBtn.setActive(false);
    NormalModeBtn.setAsLastSibling();
    FastModeBtn.setInteractable(false);
    NormalModeBtn.setInteractable(true);
    if (play::HasGameController()) ShowChosenMode(play::CurrentMode());
}

void UIController::ShowChosenMode(int mode) {
    const ModeRow& row = ModeCatalog::Row(mode);
    modeNameText.setText(row.title ? row.title : "");
    modeFastMark.setActive(play::IsFastMode());
    // The chosen mode's button stands out on the modes panel; the others share one colour.
    GModeUI* panel = gameModeUI.get();
    if (!panel) return;
    for (int m = 0; m < ModeCatalog::Count(); ++m) {
        eng::GameObject* b = panel->gameObject().findChild("LoadGameMode_" + std::to_string(m));
        auto* image = b ? b->getComponent<eng::Image>() : nullptr;
        if (image) image->color = m == mode ? menukit::kOrange : menukit::kBlue;
    }
}

void UIController::OnClick_ChangeMode() {
    if (play::IsFastMode()) NormalMode();
    else FastMode();
    // The end of a run stores the best in memory under the key of the speed chosen then, so the
    // best of the newly chosen speed must be the one in memory.
    if (play::HasGameController() && PlayerData::instance) {
        int best = StoredKeys::ReadCount(PlayerData::HighScoreKey(play::CurrentMode(), play::IsFastMode()));
        PlayerData::instance->highScore = best;
        bestScoreText.setText("Best " + std::to_string(best));
    }
}

// Both buttons stay active and only fade, so the interactable flags decide which one takes the
// tap. After the switch to day that is NightBtn, which leads back.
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
        ArrangeDrawerPageButtons();
        if (anim) {
            anim->play("FadeIn");
            anim->speed = kDrawerAnimatorSpeed;
        }
        rateBtn.MoveYTo(kDrawerButtonsOpenY, 0.4f);
        SoundBtn.MoveYTo(kDrawerButtonsOpenY, 0.4f);
        settingsDrawer.MoveYTo(kDrawerOpenY, 0.4f, Elastic(1, 0.5f));
    }
    isDrawerOpen = !isDrawerOpen;
    DimBehindDrawer(isDrawerOpen);
}

void UIController::ArrangeDrawerPageButtons() {
    const bool rate = !play::GameLink().empty();
    const bool like = !play::SocialPageLink().empty();
    // The rate button carries the column, so without a page it only stops being a button.
    if (eng::GameObject* r = rateBtn.object.get()) {
        if (auto* image = r->getComponent<eng::Image>()) image->setEnabled(rate);
        if (auto* button = r->getComponent<eng::Button>()) button->setEnabled(rate);
        for (const char* part : {"Rim", "Icon"})
            if (eng::GameObject* p = r->findChild(part)) p->setActive(rate);
    }
    likeBtn.setActive(like);
    float slot = rate ? 1.0f : 0.0f;
    likeBtn.setAnchoredPosition({0, slot * drawerStep});
    if (like) slot += 1;
    drawerAchievementsBtn.setAnchoredPosition({0, slot * drawerStep});
}

void UIController::DimBehindDrawer(bool dim) {
    constexpr float kFade = 0.2f;
    auto fade = [&](eng::GameObject* o, float dimmed) {
        auto* group = o ? o->getComponent<eng::CanvasGroup>() : nullptr;
        if (!group) return;
        // Only the group's own fade is replaced: the row's swells and moves go on.
        eng::killTweens(*group);
        eng::fieldTo<&eng::CanvasGroup::alpha>(*group, dim ? dimmed : 1.0f, kFade);
        group->interactable = !dim;
        group->blocksRaycasts = !dim;
    };
    // The row stays in sight, faint; its PLAY goes, since a switch name covers most of it.
    if (auto* cui = Carousel()) fade(&cui->gameObject(), 0.2f);
    if (play::HasGameController()) fade(play::CharUnlockButton(), 0.0f);
    // The hint comes back only if the drawer took it away; a run started meanwhile has its own.
    if (dim) {
        hintHiddenByDrawer_ = tts.active();
        tts.setActive(false);
    } else {
        if (hintHiddenByDrawer_ && canStartGame) tts.setActive(true);
        hintHiddenByDrawer_ = false;
    }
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

void UIController::ToggleSwitchOf(const SwitchRow& row) {
    Switches::Set(row, !*row.flag);
    ShowAccessSwitches();
}

void UIController::RaceBest() {
    twq::RunTracks* tracks = twq::RunTracks::instance;
    if (!play::HasGameController() || !tracks || !tracks->ghostOfBest(play::CurrentMode(), play::IsFastMode()))
        eng::log().info("Ghost: no kept best run of this mode and speed to race");
}

void UIController::ShowAccessSwitches() {
    for (size_t i = 0; i < Switches::kCount; ++i)
        if (auto* img = switchImages[i].image.get()) img->sprite = std::string("Icons/") + Switches::Icon(kSwitches[i]);
}

void UIController::ShareBtn() {
    // After a run its card goes with the text, so the text names the score the card and the
    // menu's "Score" line show; before any run, the best. A run the built-in player played is
    // not the player's to boast of: the share then only invites to the game, with no card (and
    // the page adds no link to it).
    const RunPath* path = RunPath::instance;
    const bool notTheirs = path && path->LastRun().builtInPlayer;
    std::filesystem::path card = path && !notTheirs ? path->WriteCard() : std::filesystem::path{};
    int best = PlayerData::instance ? PlayerData::instance->highScore : 0;
    // Nor is a best it set, shared before a run of this launch.
    if (StoredKeys::ReadInt(PlayerData::BuiltInPlayersBestKey(play::CurrentMode(), play::IsFastMode())) != 0) best = 0;
    int score = notTheirs ? 0 : card.empty() || !runEndedThisLaunch ? best : lastRunScore;
    std::string text = score != 0 ? "OMG, I scored " + std::to_string(score) + " in TWIRQS!\nBet you can't beat my score!\n"
                                  : std::string("OMG, I just found this amazing game! Check it out:\n");
    // Without a store address set, the text goes without one (and without its line break).
    if (play::GameLink().empty()) text.pop_back();
    else text += play::GameLink();
    auto& sheet = gameObject().engine().services().shareSheet();
    if (card.empty()) sheet.share("Twirqs", text, "Share via...");
    else sheet.sharePicture("Twirqs", text, "Share via...", card.string());
}

// An empty address means that no page is set, and it gets a different message from an address the
// opener refuses.
void UIController::OpenPage(const std::string& url) {
    if (url.empty()) {
        ShowDialog("info", kPageNotAvailable);
        return;
    }
    // Refused at once here; a launcher that fails later is told by the opener's listener.
    if (!gameObject().engine().services().urls().open(url)) ShowDialog("info", kPageNotOpened);
}

void UIController::RateAppBtn() {
    OpenPage(play::GameLink());
    if (StoredKeys::ReadInt(StoredKeys::RateClicked) != 1) {
        play::UpdateCurrency(1000);
        eng::log().info("Rate Clicked");
        StoredKeys::Write(StoredKeys::RateClicked, 1);
    }
}

void UIController::LikePageBtn() { OpenPage(play::SocialPageLink()); }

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
    play::CheckSignIn();
}
}  // namespace

void UIController::ShowAchievements() { OpenServicesScreen(true); }

void UIController::ShowLeaderboards() { OpenServicesScreen(false); }

eng::Sequence UIController::WaitToDisable() {
    co_await eng::WaitSeconds{0.1f};
    settingsDrawer.setActive(false);
}
