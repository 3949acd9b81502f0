#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"

class UIController;
class AchievementController;
class PlayerData;
class LogoAnimation;
class LevelBase;
class TutorialManager;
class RateUsController;
class DayNightController;

// The one controller of the main scene that runs the game: which mode is loaded and which mode
// controller serves it, whether a run is under way, the speed, and how far a continue has got.
// It lives on the main scene's object "Controllers"; everyone reaches it as `_instance`.
class GameController : public eng::ComponentOf<GameController> {
public:
    enum class CurrentState { MainMenu = 0, Playing = 1, Respawning = 2, RewardPanel = 3 };
    // What the 3-2-1 countdown leads to when it ends.
    enum class _PlayerState { None = 0, Resuming = 1, Respawning = 2 };

    // A toggle widget of the main menu: its animator and the widget group of its buttons.
    struct Toggle {
        eng::Ref<eng::Animator> animator;
        eng::Ref<eng::CanvasGroup> group;
        // Plays "FadeIn" (at `speed` when above 0) and lets the toggle take clicks.
        void FadeIn(float speed);
    };

    // Scene references and state, in declaration order.
    eng::Ref<UIController> uiController;
    eng::Ref<AchievementController> achievementController;
    std::shared_ptr<PlayerData> pd;
    eng::Ref<LogoAnimation> logoAnimation;
    eng::Ref<LevelBase> levelController;  // the bound mode controller; null while none is bound
    bool isGameStarted = false;
    int currentGameModeIndex = 0;
    eng::Ref<TutorialManager> _tutorialManager;
    eng::ObjectRef btn_CharUnlock;
    std::string totalGamesPlayedCountKey = "KEY_TotalGamesPlayedCount";
    int firstTimeAdShownAfterAmount = 20;
    std::string nextAdShowCountKey = "KEY_nextAdShowCount";
    std::string firstTimeAdShownKey = "KEY_firstTimeAdShownKey";
    eng::Ref<RateUsController> _rateUsController;
    eng::Ref<DayNightController> dayNightController;
    Toggle DayNightToggle;
    Toggle RelaxNormalToggle;
    float SpeedDivider = 1.5f;  // 1.3 normal, 1.0 fast once start-up has chosen
    std::vector<eng::Color> SelectedColorPallete;
    _PlayerState After321State = _PlayerState::None;
    bool isFastMode = false;
    int totalTimeSpentInGame = 0;
    int previousTimeSpent = 0;
    int RespawnDone = 0;
    CurrentState CurrentGameState = CurrentState::MainMenu;
    bool saveMeCountBool = false;
    std::string lastUnclockedCharacterName;
    float count = 5;  // the save-me countdown
    // A run asked for from the menu starts before the next frame (see RequestRunStart), so that
    // every run begins on a frame's edge, from a state a replay can rebuild.
    bool runStartPending = false;
    // Runs that ended (GameEnd) since this controller was made.
    int runsEnded = 0;
    // The run under way has raised the best score (a continue goes on with it).
    bool bestRaisedThisRun = false;
    // Set by the app that hosts the game and starts pending runs; without one (tests of parts),
    // a request starts the run at once.
    static inline bool deferRunStarts = false;

    // Statics, set back to these values whenever a controller is created.
    static inline GameController* _instance = nullptr;
    static inline std::string GAME_LINK_ANDROID;  // from data/game.json
    static inline std::string SOCIAL_PAGE_LINK;   // from data/game.json
    static inline eng::Color DEFAULT_GRAY_COLOR{0.52f, 0.52f, 0.52f, 1};
    static inline const std::string KEY_IS_FIRST_TIME_LAUNCH = "keyIsFirstTimeLaunch";
    static inline bool CAN_TAKE_INPUT = true;
    static inline bool BALL_MOVING = true;
    static inline bool IS_TUTORIAL_MODE = false;
    static inline const std::string SOUND_OFF_KEY = "KEY_SoundOff";
    static inline const std::string SFX_OFF_KEY = "KEY_SFXOff";
    static inline float CHARACTER_SPEED = -3.7f;
    static inline bool IS_TUTORIAL_START_USING_BTN = false;
    static inline bool isPaused = false;

    GameController();
    GameController(const GameController&) = default;
    ~GameController() override;

    const char* typeName() const override { return "GameController"; }
    const eng::CallTable* calls() const override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void start() override;
    void update() override;
    void onFocus(bool focused) override;
    void onPause(bool paused) override;

    // The run.
    void GameStart();
    // The player starts a run from the menu (a tap, the carousel's PLAY).
    void RequestRunStart();
    // Whether GameStart would start a run now.
    bool CanStartRun() const;
    // A mode's first run: its rule card shows (once) and the run waits for it; false otherwise.
    bool ShowsRuleCardFirst();
    void UpdateScore(int scoreOffset, int colorIndex);
    void UpdateMultiplier(int multiplier);
    void UpdateTutorialScore(int scoreOffset);
    void SpeedIncreaser();
    void GameEnd();
    void ResetToMainMenu();
    void ShowMenu();
    void EndTutorial();
    void PauseGame();
    void ComeBackToGame();

    // Mode switching.
    void LoadGameMode(int index);
    void ClearCurrentGameMode();
    void OnLevelFinishedLoading(const eng::SceneInfo& scene, eng::LoadMode mode);
    void UpdateSceneParameters();
    void UpdateTheme();
    void UpdateChar(std::string charName);
    void UpdateSprite(std::string SpriteName);
    void UpdateLastUnlockedCharacter();
    void UpdateHighScores();
    eng::Sequence CheckSignIn();
    eng::Sequence UpdateThemeE();
    eng::Sequence DelayGameStartE();

    // Continue after death.
    void ShowSaveMeFeature();
    void StartTimer();
    void StopTimer();
    eng::Sequence SaveMeCount();
    void SavePlayer();
    void ResumeGameAfter321();
    void RespawnGameAfter321();
    void ResetForContinue();
    void EndGame();
    void TimeScaleaValue(int value);
    // Lets go of the tweens that PauseGame held, for the ways out of a pause that do not pass
    // through ResumeGameAfter321; while the save-me offer is up the rings of the death stay held.
    void ReleasePausedTweens();
    // Ready while paused in the main-menu state: a pause that caught the end of a run restarts
    // the clock so the ending (game over, the menu) goes on.
    void ResumeEndedRun();

    // Coins and the post-run schedule.
    void UpdateCurrency(int currency);
    bool PurchaseCharacter(int cost);
    bool PurchaseTheme(int cost);
    void ShowAdAfterDie();
    bool CheckRewardedVideo();

    // For the state dump and tests.
    static const char* StateName(CurrentState s);
    static const char* PlayerStateName(_PlayerState s);
    bool levelControllerBound() const { return bool(levelController); }
    // "GameMode_" + index + "_Scene".
    static std::string ModeSceneName(int index);

private:
    // Leaving the app: the reminders with the gift's time left.
    void ScheduleReminders();
    eng::Sequence RestartAfterContinueE();
    eng::Sequence UpdateSpriteE(std::string SpriteName);
    int sceneLoadedToken_ = 0;
    bool tweensHeldByPause_ = false;
};
