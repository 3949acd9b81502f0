#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/ui/UIWidget.h"

class GameController;
class CharactersUI;
class GiftsController;

// The interface controller of the main scene: the main menu, the in-run figures, the coin counter,
// the speed and day/night toggles, the game-over return and the back key. It lives on "Canvas" and
// receives the input handler's "OnTap", "OnSwipeLeft" and "OnSwipeRight".
class UIController : public eng::ComponentOf<UIController> {
public:
    static inline UIController* _instance = nullptr;
    static inline float footerPosY = 105;

    // Links to other controllers (scene references).
    eng::Ref<GameController> gameController;
    eng::Ref<CharactersUI> charactersUI;
    eng::Ref<GiftsController> giftsController;

    // Main menu.
    UIWidget tts;
    UIWidget centerImageForTickTok;
    bool ttpAnim = true;
    bool isFirstTime = true;
    bool canStartGame = false;
    UIWidget mainMenuOverlay;
    bool isDrawerOpen = false;
    bool showRelaxNormalBtns = false;
    UIWidget lastScoreText;
    UIWidget bestScoreText;
    UIWidget newRecordText;
    UIWidget MainMenuCanvas;
    UIWidget OntapCanvas;
    UIWidget DayNightToggle;     // the group of DayBtn and NightBtn
    UIWidget RelaxNormalToggle;  // the group of NormalModeBtn and FastModeBtn
    UIWidget NormalModeBtn;
    UIWidget FastModeBtn;
    UIWidget DayBtn;
    UIWidget NightBtn;

    // Panels.
    bool isGameModeBtn = false;
    bool isShopBtn = false;
    bool isPromptPanel = false;
    bool isRewardedPanel = false;
    bool isFirstClick = false;
    float CurrentTime = 0;
    float timeForClick = 0.5f;
    UIWidget SaveMeMenu;
    UIWidget SaveMeBtnFill;
    UIWidget PauseMenu;
    UIWidget _321;

    // In-run display.
    UIWidget scoreText;
    UIWidget scoreGameOverText;
    UIWidget scoreEffect;
    eng::Vec2 defaultScoreEffectTrans;
    UIWidget multiplierText;
    UIWidget multiplierTempText;
    bool newRecord = false;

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
    void MenuReady();
    void ShowCharactersUI(int state, bool shouldRotate);
    void GetCenterCharAndUpdate();
    void OnTap();
    void OnSwipeLeft();
    void OnSwipeRight();
    void NormalMode();
    void FastMode();
    void OnClick_ChangeMode();
    void SwitchToDay(bool UpdateTheme);
    void SwitchToNight(bool UpdateTheme);
    void GameModeBtn(int state);
    eng::Sequence TryFastMenuE();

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
    void CancelBtn();
    void ReadyBtn();

    // Creates a child object of "Canvas" for every widget, named after its field.
    void CreateWidgets();
    // Every widget by its field name, for the state dump.
    std::vector<std::pair<const char*, const UIWidget*>> Widgets() const;
    // "{0:n0}": the number with thousands grouped by ",".
    static std::string FormatThousands(int value);

private:
    void MultiplierArrived();
    void ShowCoins(int value);
    int pendingMultiplier_ = 1;
};
