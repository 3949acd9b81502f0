#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "src/access/Switches.h"
#include "src/uikit/UIWidget.h"

class GameController;
class CharactersUI;
class GiftsController;
class InputHandler;
class GModeUI;

// The interface controller of the main scene: the main menu, the in-run figures, the coin counter,
// the speed and day/night toggles, the panel stacks and the back key. It lives on "Canvas" and
// receives the input handler's "OnTap", "OnSwipeLeft" and "OnSwipeRight". Every widget sits on an
// object named after the field that holds it; MainMenuLayout builds them.
class UIController : public eng::ComponentOf<UIController> {
public:
    static inline UIController* _instance = nullptr;
    // The anchored height of the footer buttons while the menu is up.
    static inline float footerPosY = 105;

    // Links to other controllers (scene references).
    eng::Ref<GameController> gameController;
    eng::Ref<CharactersUI> charactersUI;
    eng::Ref<GiftsController> giftsController;  // its object is the gift button
    eng::Ref<InputHandler> _inputHandler;
    eng::Ref<GModeUI> gameModeUI;
    eng::Ref<GModeUI> ShopUI;

    // Main menu.
    UIWidget tts;
    UIWidget centerImageForTickTok;
    bool ttpAnim = true;
    bool isFirstTime = true;
    bool canStartGame = false;
    UIWidget mainMenuOverlay;
    UIWidget leaderboardsBtn, shopBtn, modesBtn, shareBtn, settingsBtn;
    UIWidget settingsDrawer;
    bool isDrawerOpen = false;
    UIWidget rateBtn, SoundBtn;
    // Above the rate button in the drawer's column: the like button and the achievements button.
    // A button whose page is not set is not shown and the ones above move down into its place.
    UIWidget likeBtn, drawerAchievementsBtn;
    float drawerStep = 78;
    UIWidget watchAdsBtn;
    UIWidget watchAdsImage1;  // the coins face
    UIWidget watchAdsImage2;  // the play face
    UIWidget DayBtn, NightBtn;
    UIWidget NormalModeBtn, FastModeBtn;
    UIWidget selectionBtn, modeBG;
    bool showRelaxNormalBtns = false;
    UIWidget headerHolder;
    UIWidget lastScoreText, bestScoreText;
    UIWidget newRecordText;
    UIWidget gameOverScoreHolder;
    UIWidget MainMenuCanvas, OntapCanvas;
    UIWidget DayNightToggle;     // the group of DayBtn and NightBtn, with its "FadeIn"
    UIWidget RelaxNormalToggle;  // the group of the speed toggle, with its "FadeIn"

    // Panels and the back key.
    std::vector<eng::Ref<GModeUI>> CurrentPanel;  // opened with OpenMenu, last on top
    std::vector<eng::Ref<GModeUI>> GModeUIPanel;  // opened with GModeUIPanel_Open, last on top
    bool isGameModeBtn = false;
    bool isShopBtn = false;
    bool isPromptPanel = false;
    bool isRewardedPanel = false;
    bool isFirstClick = false;
    float CurrentTime = 0;
    // Long enough to read the "press again" line that the first press shows.
    float timeForClick = 2.0f;
    UIWidget quitHint;
    // Over the modes button while the menu is up: the chosen mode's name, and a mark at fast speed.
    UIWidget modeNameText, modeFastMark;
    eng::Ref<GModeUI> TryFastMenu;
    eng::Ref<GModeUI> btnCoolTryFast;
    eng::Ref<eng::Button> TryFastCancel;
    eng::Ref<GModeUI> CoinsShop;

    // Panels of the game over, the save-me offer, the pause and the prompts.
    UIWidget SaveMeMenu;
    UIWidget SaveMeBtnFill;
    UIWidget PauseMenu;
    UIWidget _321;
    eng::Ref<GModeUI> RewardedNotAvailable;
    eng::Ref<GModeUI> PromptPanel;
    UIWidget PromptHeadingText, infoText;
    // What the prompt draws: infoText keeps the message as the caller wrote it, this shows it in
    // lines that fit the card.
    UIWidget infoTextLines;
    UIWidget BtnCool, BtnClose;
    UIWidget promptBG;
    std::string congratesIMG = "UI/PromptCongrats";
    std::string SorryIMG = "UI/PromptSorry";
    eng::Ref<GModeUI> followMenu;  // the carousel's follow-to-unlock panel
    UIWidget soundImage, SFXImage;
    std::string SoundOn = "Icons/MusicOn";
    std::string SoundOff = "Icons/MusicOff";
    std::string SfxOn = "Icons/EffectsOn";
    std::string SfxOff = "Icons/EffectsOff";
    // The pictures of the drawer's switches (kSwitches, in row order), which show their state.
    std::array<UIWidget, Switches::kCount> switchImages;
    // The message dialog; nothing in the game opens it yet.
    UIWidget dialogGo;
    UIWidget dialogText;
    std::string dialogType;  // "crash": OK quits the app

    // In-run display.
    UIWidget scoreText;
    UIWidget scoreGameOverText;
    UIWidget scoreEffect;
    eng::Vec2 defaultScoreEffectTrans;
    eng::Vec2 defaultMultiplierPopTrans, defaultCoinChangeTrans;
    UIWidget multiplierText;
    UIWidget multiplierTempText;
    bool newRecord = false;
    bool runEndedThisLaunch = false;  // a game-over display was shown since the app started
    int lastRunScore = 0;             // the score of that run, as its "Score" line shows it
    // Seconds the new-record badge stays on the menu after the run (or until the next run).
    static constexpr float kNewRecordSeconds = 3.0f;
    void HideNewRecordText();

    // Coin counter.
    UIWidget currencyText;
    UIWidget ThemecurrencyText;
    UIWidget currencyUpdateText;
    std::string Currency_Count;
    int difference = 0;
    int step = 1;

    const char* typeName() const override { return "UIController"; }
    const eng::CallTable* calls() const override;
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // Main menu.
    void StartGame();
    void SpawnMainMenuBtns();
    void SpawnMainMenuForFirstSession();
    void RemoveMainMenuBtns();
    void ClearMainMenuBtnAnims();
    // The settings button has landed: a tap starts a run from now on.
    void MenuReady();
    // A run starts (see RunStart): what the last run left on the play display (its gains, its
    // multiplier) goes, and the menu's endless loops (the tap hint's pulse, the free-coins faces)
    // begin again, so they stand as on a launch's first run.
    void RestartForRun();
    void ShowCharactersUI(int state, bool shouldRotate);
    void GetCenterCharAndUpdate();
    void ToggleScoreText();
    void ShowBestScore(float delay);
    void ShowLastScore(float delay);
    void ToggleWatchAds();
    void ShowPlayBtn(float delay);
    void ShowCoinsBtn(float delay);
    void OnTap();
    void OnSwipeLeft();
    void OnSwipeRight();
    void NormalMode();
    void FastMode();
    void OnClick_ChangeMode();
    void SwitchToDay(bool UpdateTheme);
    void SwitchToNight(bool UpdateTheme);
    void OpenMenu(GModeUI* gModeUI);
    void GModeUIPanel_Open(GModeUI* Panel);
    void GModeUIPanel_Close(GModeUI* Panel);
    eng::Sequence TryFastMenuE();
    // The back key, once per press.
    void BackKey();

    // In-run display and coins.
    void SpawnScore();
    void UpdateScore(int score, int highScore, int currency);
    void PlayScoreEffect(int scoreOffset);
    void UpdateMultiplier(int multiplier);
    void UpdateCurrency(bool shouldAnimate);
    void AnimateCurrency();
    void SetupForMainMenu();
    void ResetValues();

    // Game over, save-me and pause.
    void GameEnd();
    void PlayGameOverAnim();
    void SpawnGameOverBtns();
    void ResetToMainMenu();
    void ResetGameOverMenu();
    void KillGameOverMenuTweeners();
    void SaveMeBtn();
    void CancelBtn();
    void ReadyBtn();

    // The menu's buttons and the panels they open.
    void GameModeBtn(int state);
    // The modes panel's "HOW TO PLAY": the tutorial again, from the start, with its skip button.
    void HowToPlayBtn();
    void ShopBtn(int state);
    void PromptPanelMenu(int state, bool isError);
    void PromptPanelMenu(int state);
    void RewardedBtnMode(int state);
    void WatchAds();
    // Names the mode (and speed) on the menu and marks its button on the modes panel.
    void ShowChosenMode(int mode);
    // Something over the menu that a tap or a key must not start a run under: a panel, a message,
    // the drawer.
    bool AnythingOpenOverMenu() const;
    // A purchase the coins do not cover: the coin shop says how many are missing and offers what
    // can earn them (a video only where a network can serve one).
    void OfferCoinShop(int price);
    static std::string MissingCoinsLine(int missing);
    bool OnTheMenu() const;
    void GiftsBtn();
    void SettingsBtn();
    void ToggleSoundBtn();
    void ToggleSFXBtn();
    // A switch of the drawer flips (its row's `toggle` names this operation for row I).
    template <size_t I>
    void ToggleSwitch() {
        ToggleSwitchOf(kSwitches[I]);
    }
    void ToggleSwitchOf(const SwitchRow& row);
    // By name ("call Canvas RaceBest"): the coming runs race the kept best run of the current
    // mode and speed as a ghost ball, as the daily run's practice runs race its entry.
    void RaceBest();
    void ShareBtn();
    void RateAppBtn();
    void LikePageBtn();
    void ShowAchievements();
    void ShowLeaderboards();
    eng::Sequence WaitToDisable();
    // Plays the panel's "ClosePanel" state, then switches the panel off 0.4 s later.
    void ClosePanel(eng::GameObject* panel);
    void ShowDialog(std::string type, std::string text);
    void DialogOk();
    void DialogClose();

    // Seconds from ClosePanel to the panel going off.
    static constexpr float kClosePanelSeconds = 0.4f;
    // What the message dialog says when a page of the game cannot be shown.
    static constexpr const char* kPageNotAvailable = "This page is not available.";
    static constexpr const char* kPageNotOpened = "The page could not be opened.";
    static constexpr const char* kCannotSave = "Progress cannot be saved: the game cannot write to ";
    // The prompt's message in lines of at most this many characters.
    static constexpr size_t kPromptLineLength = 31;

private:
    // Opens a page of the game's, or tells the player why it cannot be.
    void OpenPage(const std::string& url);
    // Space and Enter press the shown panel's main button; true when one took the press.
    void TakeKeys();
    bool PressMainButton();
    bool keyTaken_ = false;
    // Once per launch, on the first menu: progress cannot reach the disk.
    void TellIfProgressIsNotSaved();
    bool toldCannotSave_ = false;
    CharactersUI* Carousel() const;
    // The open drawer's switch names stand where the carousel, its PLAY and the tap hint are: those
    // dim and take no press until the drawer closes or the run starts.
    void DimBehindDrawer(bool dim);
    // Shows Rate only with a store page and Like only with a social page, the column closed up.
    void ArrangeDrawerPageButtons();
    // The back key on the menu: closes the topmost thing; false when the menu is bare.
    bool CloseTopmost();
    bool hintHiddenByDrawer_ = false;
    InputHandler* Input() const;
    void DropPendingPress();
    void ShowCoins(int value);
    // The two switches' pictures from the settings as they stand.
    void ShowAccessSwitches();
    // By name the panel is a child of the canvas named by the argument.
    void ClosePanelNamed(std::string panelName);
    eng::Sequence SwitchOffAfter(eng::ObjectRef panel, float seconds);
    // Keeps the prompt's lines in step with its message.
    void SyncPromptLines();
    std::string promptLinesSource_;
    // The free-coins faces take turns from the first menu that is ready on.
    bool watchAdsFacesStarted_ = false;
};
