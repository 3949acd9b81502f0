/*
 * Gives gameplay code free functions over the live controllers, so a caller needs neither their
 * headers nor a null check of its own. Most calls read a singleton's `_instance`: with none alive,
 * a command does nothing and a query returns a neutral answer such as false, 0, -1 or null. The
 * state itself stays in the controllers and in the statics of GameController. The functions with
 * logic of their own steer a run past death and pause: ChooseDeathEnding picks the offer or the
 * ending, GoOnAfterPause and RespawnAfterCountdown set what the countdown leads to, and
 * CountdownEnded carries it out.
 */
#include "src/play/PlayServices.h"

#include "engine/core/Engine.h"
#include "engine/platform/Services.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "src/access/AccessSettings.h"
#include "src/access/Vibration.h"
#include "src/game/GameController.h"
#include "src/play/LevelBase.h"
#include "src/rewards/GiftsController.h"
#include "src/services/AchievementController.h"
#include "src/startup/AudioController.h"
#include "src/themes/ThemeController.h"
#include "src/tutorial/TutorialController.h"
#include "src/tutorial/TutorialManager.h"
#include "src/ui/RateUsController.h"
#include "src/ui/UIController.h"

namespace play {

// The fallback equals the normal speed that SetSpeed(false) writes. A live controller whose speed
// has not been chosen yet answers with its own initial 1.5 instead.
float SpeedDivider() { return GameController::_instance ? GameController::_instance->SpeedDivider : 1.3f; }

// These flags are statics of the class, so they can be read and written with no controller alive.
// A value set early does not last, though: creating a controller puts the defaults back.
bool CanTakeInput() { return GameController::CAN_TAKE_INPUT; }
bool BallMoving() { return GameController::BALL_MOVING; }
bool IsTutorialMode() { return GameController::IS_TUTORIAL_MODE; }
void SetCanTakeInput(bool on) { GameController::CAN_TAKE_INPUT = on; }
void SetBallMoving(bool on) { GameController::BALL_MOVING = on; }
void SetTutorialMode(bool on) { GameController::IS_TUTORIAL_MODE = on; }
bool IsTutorialStartUsingBtn() { return GameController::IS_TUTORIAL_START_USING_BTN; }
void SetTutorialStartUsingBtn(bool on) { GameController::IS_TUTORIAL_START_USING_BTN = on; }

void PlayEffect(const std::string& effectName, float volume) {
    if (AudioController::instance) AudioController::instance->PlayEffect(effectName, volume);
}

// The player's reduced-motion setting wins over every caller, so no effect should rely on the
// shake to tell the player something.
void ShakeMainCamera(eng::Engine& e, float duration, float strength, float vibrato, float randomness, bool onlyIfIdle) {
    if (AccessSettings::reduceMotion) return;
    eng::Camera* cam = eng::Camera::main(e);
    if (!cam) return;
    eng::GameObject& o = cam->gameObject();
    // With onlyIfIdle, a camera that is already tweening keeps its motion and this shake is
    // dropped; without it the shake starts regardless.
    if (onlyIfIdle && eng::isTweening(o)) return;
    // The view is flat: depth is left alone.
    eng::shakePosition(o, duration, {strength, strength, 0}, vibrato, randomness, true);
}

namespace {
// Channels are compared exactly and alpha is ignored, so a faded copy of a palette colour still
// matches, while one whose red, green or blue went through arithmetic may not. If a palette
// repeats a colour, the lowest slot is returned.
int SlotIn(const std::vector<eng::Color>& palette, eng::Color c) {
    for (size_t i = 0; i < palette.size(); ++i) {
        const eng::Color& p = palette[i];
        if (p.r == c.r && p.g == c.g && p.b == c.b) return int(i);
    }
    return -1;
}
}  // namespace

// Searches the published palette first, then the selected theme's day and night palettes, so a
// colour from the half of the theme not on show still finds its slot. For example, a colour found
// only as the third entry of the night palette gives 2. Callers must handle -1, which means no
// palette has it.
int PaletteSlot(eng::Color c) {
    if (GameController* gc = GameController::_instance)
        if (int i = SlotIn(gc->SelectedColorPallete, c); i >= 0) return i;
    ThemeController* themes = ThemeController::_instance;
    if (!themes) return -1;
    const int t = themes->SelectedThemeIndex;
    if (t < 0) return -1;
    // The index is checked against each list separately, so a theme present in just one of them is
    // still searched there.
    for (const auto* list : {&themes->ColorPalletes, &themes->NightColorPalletes})
        if (size_t(t) < list->size())
            if (int i = SlotIn((*list)[size_t(t)].colorPalette, c); i >= 0) return i;
    return -1;
}

eng::Color DefaultGrayColor() { return GameController::DEFAULT_GRAY_COLOR; }

// Returns a reference to the controller's own vector, not a copy: a later PublishPalette changes
// what the holder sees, and the reference must not outlive the controller. The static empty vector
// gives the reference something lasting to bind to when there is no controller.
const std::vector<eng::Color>& PublishedPalette() {
    static const std::vector<eng::Color> none;
    return GameController::_instance ? GameController::_instance->SelectedColorPallete : none;
}

// Looks the controller up by its object's name in the scene rather than through `_instance`, so
// renaming that object makes this return a null Ref.
eng::Ref<GameController> FindGameController(eng::Engine& e) {
    eng::GameObject* o = e.find("Controllers");
    return eng::Ref<GameController>(o ? o->getComponent<GameController>() : nullptr);
}

bool HasGameController() { return GameController::_instance != nullptr; }
int CurrentMode(int none) { return GameController::_instance ? GameController::_instance->currentGameModeIndex : none; }
bool IsFastMode() { return GameController::_instance && GameController::_instance->isFastMode; }
bool IsGameStarted() { return GameController::_instance && GameController::_instance->isGameStarted; }
bool RunStartPending() { return GameController::_instance && GameController::_instance->runStartPending; }
bool IsPaused() { return GameController::isPaused; }
// Not the opposite of InRunState: without a controller both are false. With one, Respawning and
// RewardPanel count as run states just as Playing does.
bool InMenuState() {
    return GameController::_instance && GameController::_instance->CurrentGameState == GameController::CurrentState::MainMenu;
}
bool InRunState() {
    return GameController::_instance && GameController::_instance->CurrentGameState != GameController::CurrentState::MainMenu;
}
int TimeSpentInGame() { return GameController::_instance ? GameController::_instance->totalTimeSpentInGame : 0; }
// Null either because there is no controller or because no mode is bound to it at the moment.
LevelBase* BoundMode() { return GameController::_instance ? GameController::_instance->levelController.get() : nullptr; }

void LoadGameMode(int mode) {
    if (GameController* gc = GameController::_instance) gc->LoadGameMode(mode);
}

// A controller passed in takes precedence; `_instance` is used just when the caller has none.
void UpdateCurrency(int coins, GameController* gc) {
    if (!gc) gc = GameController::_instance;
    if (gc) gc->UpdateCurrency(coins);
}

// False also covers a missing controller, so it does not prove that the price was too high.
bool PurchaseTheme(int cost) { return GameController::_instance && GameController::_instance->PurchaseTheme(cost); }

bool PurchaseCharacter(int cost) { return GameController::_instance && GameController::_instance->PurchaseCharacter(cost); }

void UpdateChar(const std::string& charName) {
    if (GameController* gc = GameController::_instance) gc->UpdateChar(charName);
}

void UpdateSprite(const std::string& spriteName) {
    if (GameController* gc = GameController::_instance) gc->UpdateSprite(spriteName);
}

void UpdateLastUnlockedCharacter() {
    if (GameController* gc = GameController::_instance) gc->UpdateLastUnlockedCharacter();
}

// Both fields are written together because they describe one choice: the speed and the flag that
// IsFastMode reports must agree.
void SetSpeed(bool fast) {
    if (GameController* gc = GameController::_instance) {
        gc->SpeedDivider = fast ? 1.0f : 1.3f;
        gc->isFastMode = fast;
    }
}

void PauseGame() {
    if (GameController* gc = GameController::_instance) gc->PauseGame();
}

// Sets the flag alone; unlike PauseGame above, it does not go through the controller.
void SetPaused(bool paused) { GameController::isPaused = paused; }

void StopTimer() {
    if (GameController* gc = GameController::_instance) gc->StopTimer();
}

void EndGame() {
    if (GameController* gc = GameController::_instance) gc->EndGame();
}

void SetMenuState() {
    if (GameController* gc = GameController::_instance) gc->CurrentGameState = GameController::CurrentState::MainMenu;
}

// Respawning makes a pause from here on take the respawn case of GoOnAfterPause. The count feeds
// ChooseDeathEnding, which stops offering a continue once it reaches 2.
void SaveMeTaken() {
    if (GameController* gc = GameController::_instance) {
        gc->CurrentGameState = GameController::CurrentState::Respawning;
        gc->RespawnDone += 1;
    }
}

// Writes just over None, so a target already chosen, such as Resuming from GoOnAfterPause, is
// kept.
void RespawnAfterCountdown() {
    if (GameController* gc = GameController::_instance; gc && gc->After321State == GameController::_PlayerState::None)
        gc->After321State = GameController::_PlayerState::Respawning;
}

// Returns true just for a run that was Playing, with Resuming set for CountdownEnded to act on.
// The other states are dealt with inside and return false, as does a missing controller.
bool GoOnAfterPause() {
    GameController* gc = GameController::_instance;
    if (!gc) return false;
    switch (gc->CurrentGameState) {
        case GameController::CurrentState::Playing:
            gc->After321State = GameController::_PlayerState::Resuming;
            return true;
        case GameController::CurrentState::Respawning:
            gc->After321State = GameController::_PlayerState::Respawning;
            gc->SavePlayer();
            break;
        case GameController::CurrentState::RewardPanel:
            gc->TimeScaleaValue(1);
            // The pause held every tween; the offer's own go on (the hint's pulse among them), the
            // rings of the death stay where they stand.
            gc->ReleasePausedTweens();
            break;
        case GameController::CurrentState::MainMenu:
            // The run ended in the frame of the pause: its ending goes on from here.
            gc->ResumeEndedRun();
            break;
    }
    return false;
}

// An empty optional keeps "no controller" apart from mode 0, which is a real index.
std::optional<int> CurrentModeOf(GameController* given) {
    GameController* gc = given ? given : GameController::_instance;
    if (!gc) return std::nullopt;
    return gc->currentGameModeIndex;
}

void TutorialReset(GameController* given) {
    GameController* gc = given ? given : GameController::_instance;
    if (auto* tutorial = gc ? gc->_tutorialManager.get() : nullptr) tutorial->TutorialReset();
}

// The sequence is started by its name as a string, so the compiler will not notice if the method
// is renamed.
void CheckSignIn() {
    if (GameController* gc = GameController::_instance) gc->startSequence("CheckSignIn");
}

void PublishPalette(const std::vector<eng::Color>& palette) {
    if (GameController* gc = GameController::_instance) gc->SelectedColorPallete = palette;
}

void UpdateTheme() {
    if (GameController* gc = GameController::_instance) gc->UpdateTheme();
}

// Moves the state only; isGameStarted is not touched here, and ChooseDeathEnding needs it before
// it offers a continue.
void TutorialRunStarted() {
    if (GameController* gc = GameController::_instance) gc->CurrentGameState = GameController::CurrentState::Playing;
}

void EndTutorial() {
    if (GameController* gc = GameController::_instance) gc->EndTutorial();
}

eng::GameObject* CharUnlockButton() {
    return GameController::_instance ? GameController::_instance->btn_CharUnlock.get() : nullptr;
}

RateUsController* RateUs() { return GameController::_instance ? GameController::_instance->_rateUsController.get() : nullptr; }

void RequestRunStart() {
    if (GameController* gc = GameController::_instance) gc->RequestRunStart();
}

void ResetToMainMenu() {
    if (GameController* gc = GameController::_instance) gc->ResetToMainMenu();
}

// With After321State at None neither branch runs, so a countdown that nobody gave a target ends
// without effect.
void CountdownEnded() {
    GameController* gc = GameController::_instance;
    if (!gc) return;
    // The first call sets the state back to None, so at most one of the two runs.
    if (gc->After321State == GameController::_PlayerState::Resuming) gc->ResumeGameAfter321();
    if (gc->After321State == GameController::_PlayerState::Respawning) gc->RespawnGameAfter321();
}

const std::string& GameLink() { return GameController::GAME_LINK_ANDROID; }
const std::string& SocialPageLink() { return GameController::SOCIAL_PAGE_LINK; }

void NormalMode() {
    if (UIController* ui = UIController::_instance) ui->NormalMode();
}

// The result says whether a UI controller was there to take the call, not whether the look
// changed.
bool SwitchToDay(bool updateTheme) {
    UIController* ui = UIController::_instance;
    if (ui) ui->SwitchToDay(updateTheme);
    return ui != nullptr;
}

bool SwitchToNight(bool updateTheme) {
    UIController* ui = UIController::_instance;
    if (ui) ui->SwitchToNight(updateTheme);
    return ui != nullptr;
}

void OfferCoinShop(int price) {
    if (UIController* ui = UIController::_instance) ui->OfferCoinShop(price);
}

void SetPrompt(std::string_view heading, std::string_view text) {
    if (UIController* ui = UIController::_instance) {
        ui->PromptHeadingText.setText(heading);
        ui->infoText.setText(text);
    }
}

void PromptPanelMenu(int state, bool isError) {
    if (UIController* ui = UIController::_instance) ui->PromptPanelMenu(state, isError);
}

// Swaps the panels and leaves CurrentGameState alone, so a pause opened from the offer is still
// RewardPanel when GoOnAfterPause picks its case.
void SaveMeToPause() {
    if (UIController* ui = UIController::_instance) {
        ui->SaveMeMenu.setActive(false);
        ui->PauseMenu.setActive(true);
    }
}

int GiftSecondsLeft() {
    UIController* ui = UIController::_instance;
    GiftsController* gift = ui ? ui->giftsController.get() : nullptr;
    return gift ? gift->SecondsLeft() : 0;
}

void GamePlayAchievement(int lifeTimePlays) {
    if (AchievementController* ac = AchievementController::_instance) ac->GamePlayAchievement(lifeTimePlays);
}

void PostScore(int board, bool fast, int score) {
    if (AchievementController* ac = AchievementController::_instance) ac->PostScore(board, fast, score);
}

// Here a null controller is not replaced by `_instance`, as UpdateCurrency does: the report is
// simply dropped. The two reports below work the same way.
void ReportScore(GameController* gc, int scoreOffset, int colorIndex) {
    if (gc) gc->UpdateScore(scoreOffset, colorIndex);
}

void ReportMultiplier(GameController* gc, int multiplier) {
    if (gc) gc->UpdateMultiplier(multiplier);
}

void ReportTutorialScore(GameController* gc, int scoreOffset) {
    if (gc) gc->UpdateTutorialScore(scoreOffset);
}

void UpdateTutorial() {
    if (TutorialController::instance) TutorialController::instance->UpdateTutorial();
}

float CharacterSpeed() { return GameController::CHARACTER_SPEED; }

// Decides what follows a death and returns true when a continue is offered. With no controller it
// returns false and schedules nothing.
bool ChooseDeathEnding(eng::Engine& e, GameController* gc, float offerDelay) {
    constexpr float kEndingDelay = 1.3f;
    const bool offline = !e.services().network().isReachable();
    bool saveMe = false;
    // The offer needs a connection, a started run and fewer than two continues: RespawnDone of 0
    // or 1 passes, 2 does not. The rewarded video is asked about last, and development mode skips
    // that question.
    if (gc && !offline && gc->isGameStarted && gc->RespawnDone < 2) saveMe = e.developmentMode() || gc->CheckRewardedVideo();
    if (!gc) return false;
    Vibration::Death(e, gc->uiController.get() && gc->uiController->newRecord);
    if (saveMe) {
        // The state changes at once, even if the offer appears later, so a pause during the delay
        // is already handled as RewardPanel.
        gc->CurrentGameState = GameController::CurrentState::RewardPanel;
        if (offerDelay > 0) gc->invoke("ShowSaveMeFeature", offerDelay);
        else gc->ShowSaveMeFeature();
    } else {
        // The state is MainMenu for the whole delay before GameEnd runs, so InMenuState is already
        // true while the death is still playing out. A pause in that gap reaches the MainMenu case
        // of GoOnAfterPause, which lets the ending go on.
        gc->CurrentGameState = GameController::CurrentState::MainMenu;
        gc->invoke("GameEnd", kEndingDelay);
    }
    return saveMe;
}

}  // namespace play
