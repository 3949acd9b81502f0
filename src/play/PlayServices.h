#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class Engine;
class GameObject;
}  // namespace eng
class GameController;
class LevelBase;
class RateUsController;

// What the subsystems of a run reach for in the main scene (the game controller, the interface,
// the audio, the game services), each with a safe answer when the main scene is not there (a mode
// scene built alone, in tests or tools). Defined in src/game/PlayServices.cpp: the game
// controller's folder, which may include every subsystem, gives the answers, so the rings, balls,
// modes, player's data, services, themes, tutorial, gift, adverts and the interface ask without
// including it.
namespace play {

// GameController::_instance->SpeedDivider, or the normal speed's 1.3 without a game controller.
float SpeedDivider();
// The run's flags, GameController::CAN_TAKE_INPUT, BALL_MOVING and IS_TUTORIAL_MODE.
bool CanTakeInput();
bool BallMoving();
bool IsTutorialMode();
// ... and set. IS_TUTORIAL_START_USING_BTN: the lesson was asked for again from the menu.
void SetCanTakeInput(bool on);
void SetBallMoving(bool on);
void SetTutorialMode(bool on);
bool IsTutorialStartUsingBtn();
void SetTutorialStartUsingBtn(bool on);
// AudioController::instance->PlayEffect, or nothing.
void PlayEffect(const std::string& effectName, float volume);
// Shakes the main camera's position (fading out); with onlyIfIdle, not while the camera is tweened.
// Nothing shakes while the player has asked for reduced motion.
void ShakeMainCamera(eng::Engine& e, float duration, float strength, float vibrato, float randomness, bool onlyIfIdle);

// The slot of a colour in the palettes of the selected theme: the published palette first, then the
// theme's day and night palettes (the ball keeps the day palette's first colour at night). Red,
// green and blue are compared, not alpha, so a dimmed piece keeps its slot. -1 for any other
// colour (grey, white, clear) and without a palette.
int PaletteSlot(eng::Color c);

// GameController::DEFAULT_GRAY_COLOR, the colour of the rings of a death.
eng::Color DefaultGrayColor();
// GameController::_instance->SelectedColorPallete, or an empty list without a game controller.
const std::vector<eng::Color>& PublishedPalette();
// The game controller of the scene object "Controllers", or null.
eng::Ref<GameController> FindGameController(eng::Engine& e);

// The run as the game controller holds it: whether there is one, currentGameModeIndex (`none`
// without a game controller), isFastMode, isGameStarted, runStartPending (false without one),
// totalTimeSpentInGame (0), the bound mode controller (null).
bool HasGameController();
int CurrentMode(int none = 0);
bool IsFastMode();
bool IsGameStarted();
bool RunStartPending();
int TimeSpentInGame();
LevelBase* BoundMode();
// GameController::isPaused; whether CurrentGameState is MainMenu (false without a game controller)
// or another state (false without one too).
bool IsPaused();
bool InMenuState();
bool InRunState();
// What the subsystems ask of the game controller; each does nothing (or answers false) without one.
void LoadGameMode(int mode);
// The coins go to `gc` when a component was given one, else to the scene's game controller.
void UpdateCurrency(int coins, GameController* gc = nullptr);
bool PurchaseTheme(int cost);
bool PurchaseCharacter(int cost);
// The chosen character, the sprite the menu shows, the last unlocked one.
void UpdateChar(const std::string& charName);
void UpdateSprite(const std::string& spriteName);
void UpdateLastUnlockedCharacter();
// The speed chosen on the menu: SpeedDivider 1.0 fast, 1.3 normal, and isFastMode.
void SetSpeed(bool fast);
void PauseGame();
void SetPaused(bool paused);
void StopTimer();
void EndGame();
// The save-me offer: refused, the state is the menu's again; taken, the run waits to come back to
// life (Respawning, one more RespawnDone); a development run comes back after the count-down,
// unless the game controller already waits for something else after it (After321State).
void SetMenuState();
void SaveMeTaken();
void RespawnAfterCountdown();
// The pause menu's Ready, as the game controller's state asks: a run resumes after the count-down
// (true: the count-down is to show), a continue is saved, the save-me offer's tweens go on, or a
// run that ended in the frame of the pause ends.
bool GoOnAfterPause();
// The chosen mode and the lesson's restart, for the game controller a component was given, else
// the scene's: its mode (none without one), and its tutorial manager's TutorialReset.
std::optional<int> CurrentModeOf(GameController* given);
void TutorialReset(GameController* given);
// Asks the game services who is signed in (the game controller's "CheckSignIn").
void CheckSignIn();
// The theme's palette becomes the run's (SelectedColorPallete), then the game shows it.
void PublishPalette(const std::vector<eng::Color>& palette);
void UpdateTheme();
// The lesson's run counts as playing (so leaving the app pauses it), and its end.
void TutorialRunStarted();
void EndTutorial();
// The menu's character-unlock button (btn_CharUnlock), or null.
eng::GameObject* CharUnlockButton();
// The rating prompt the game controller holds, or null.
RateUsController* RateUs();
// The chosen mode's run, asked for from the menu (RequestRunStart); the run's end back to the menu.
void RequestRunStart();
void ResetToMainMenu();
// The count-down has ended: the run the game controller waits for (After321State) resumes or
// comes back to life.
void CountdownEnded();
// The game's store page and social page (GAME_LINK_ANDROID, SOCIAL_PAGE_LINK, from
// data/game.json); empty without one.
const std::string& GameLink();
const std::string& SocialPageLink();

// What the subsystems ask of the interface (UIController::_instance); nothing without it.
// Back to the normal speed as the speed switch does it.
void NormalMode();
// The day and night switch; false without the interface.
bool SwitchToDay(bool updateTheme);
bool SwitchToNight(bool updateTheme);
void OfferCoinShop(int price);
// The prompt's heading and message, then the prompt shown in a state (UIController::PromptPanelMenu).
void SetPrompt(std::string_view heading, std::string_view text);
void PromptPanelMenu(int state, bool isError);
// A continue was paid for: the save-me panel gives way to the pause panel.
void SaveMeToPause();
// Seconds until the gift is ready (its button is the interface's); 0 without one.
int GiftSecondsLeft();

// What the player's data reports to the game services (AchievementController::_instance): a run
// begun, with the plays so far, and a score for a leaderboard entry. Nothing without them.
void GamePlayAchievement(int lifeTimePlays);
void PostScore(int board, bool fast, int score);

// What a mode controller tells its game controller (each does nothing without one).
void ReportScore(GameController* gc, int scoreOffset, int colorIndex);
void ReportMultiplier(GameController* gc, int multiplier);
// The lesson's score and steps, told by the modes the lesson plays (nothing without a game
// controller or a lesson), and the ball's turning speed in degrees a frame.
void ReportTutorialScore(GameController* gc, int scoreOffset);
void UpdateTutorial();
float CharacterSpeed();
// The end of a death sequence, chosen as every mode chooses it: the save-me offer 1.3 s on when
// the network is there, the run has started, fewer than two continues were taken and a rewarded
// video is ready (or in development mode); otherwise the run ends 1.3 s on. True when the offer
// comes (the ball then stays dead until "ResumeGame").
// With an offerDelay of 0 the offer comes at once.
bool ChooseDeathEnding(eng::Engine& e, GameController* gc, float offerDelay = 1.3f);

}  // namespace play
