#include "src/game/GameController.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/core/Contract.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/platform/Services.h"
#include "engine/tween/Tweens.h"
#include "src/access/Switches.h"
#include "src/ads/Ads_Controller.h"
#include "src/daily/DailyRun.h"
#include "src/input/InputHandler.h"
#include "src/play/LevelBase.h"
#include "src/play/ModeCatalog.h"
#include "src/player/PlayerData.h"
#include "src/player/StoredKeys.h"
#include "src/rewards/GiftsController.h"
#include "src/rewards/NotificationController.h"
#include "src/rings/RingBase.h"
#include "src/services/AchievementController.h"
#include "src/share/RunPath.h"
#include "src/startup/AudioController.h"
#include "src/themes/DayNightController.h"
#include "src/tutorial/TutorialManager.h"
#include "src/ui/CharactersUI.h"
#include "src/ui/LogoAnimation.h"
#include "src/ui/RateUsController.h"
#include "src/ui/RuleCard.h"
#include "src/ui/UIController.h"
#include "src/ui/UITweens.h"
#include "src/uikit/GModeUI.h"

using uitweens::PanelOf;
using uitweens::PlayEffect;

// A speed of 0 or less keeps whatever speed the animator already has. ShowMenu passes 0, so after
// GameStart has passed 2.5 the menu's fade also plays at 2.5 unless something else changed it. The
// group becomes interactable even when no animator is bound.
void GameController::Toggle::FadeIn(float speed) {
    if (auto* a = animator.get()) {
        if (speed > 0) a->speed = speed;
        a->play("FadeIn");
    }
    if (auto* g = group.get()) g->interactable = true;
}

GameController::GameController() = default;

GameController::~GameController() {
    // Clears the pointer only while it still points here; a newer controller's awake may already
    // have claimed it.
    if (_instance == this) _instance = nullptr;
}

// Maps the names given to invoke, startSequence and sendMessage to methods. The names are plain
// strings, so renaming an entry means changing its callers too, such as invoke("ShowMenu") in
// start. UpdateSpriteE and RestartAfterContinueE are absent because they are started from a
// sequence object, not by name.
const eng::CallTable* GameController::calls() const {
    static const eng::CallTable table{
        eng::call<&GameController::GameStart>("GameStart"),
        eng::call<&GameController::GameEnd>("GameEnd"),
        eng::call<&GameController::ShowMenu>("ShowMenu"),
        eng::call<&GameController::ShowSaveMeFeature>("ShowSaveMeFeature"),
        eng::call<&GameController::ResetToMainMenu>("ResetToMainMenu"),
        eng::call<&GameController::SpeedIncreaser>("SpeedIncreaser"),
        eng::call<&GameController::EndTutorial>("EndTutorial"),
        eng::call<&GameController::PauseGame>("PauseGame"),
        eng::call<&GameController::ComeBackToGame>("ComeBackToGame"),
        eng::call<&GameController::LoadGameMode>("LoadGameMode"),
        eng::call<&GameController::ClearCurrentGameMode>("ClearCurrentGameMode"),
        eng::call<&GameController::UpdateSceneParameters>("UpdateSceneParameters"),
        eng::call<&GameController::UpdateTheme>("UpdateTheme"),
        eng::call<&GameController::UpdateChar>("UpdateChar"),
        eng::call<&GameController::UpdateSprite>("UpdateSprite"),
        eng::call<&GameController::UpdateLastUnlockedCharacter>("UpdateLastUnlockedCharacter"),
        eng::call<&GameController::UpdateHighScores>("UpdateHighScores"),
        eng::call<&GameController::CheckSignIn>("CheckSignIn"),
        eng::call<&GameController::UpdateThemeE>("UpdateThemeE"),
        eng::call<&GameController::DelayGameStartE>("DelayGameStartE"),
        eng::call<&GameController::StartTimer>("StartTimer"),
        eng::call<&GameController::StopTimer>("StopTimer"),
        eng::call<&GameController::SaveMeCount>("SaveMeCount"),
        eng::call<&GameController::SavePlayer>("SavePlayer"),
        eng::call<&GameController::ResumeGameAfter321>("ResumeGameAfter321"),
        eng::call<&GameController::RespawnGameAfter321>("RespawnGameAfter321"),
        eng::call<&GameController::ResetForContinue>("ResetForContinue"),
        eng::call<&GameController::EndGame>("EndGame"),
        eng::call<&GameController::TimeScaleaValue>("TimeScaleaValue"),
        eng::call<&GameController::UpdateCurrency>("UpdateCurrency"),
        eng::call<&GameController::ShowAdAfterDie>("ShowAdAfterDie"),
        eng::call<&GameController::UpdateMultiplier>("UpdateMultiplier"),
        eng::call<&GameController::UpdateTutorialScore>("UpdateTutorialScore"),
    };
    return &table;
}

const char* GameController::StateName(CurrentState s) {
    switch (s) {
        case CurrentState::MainMenu:
            return "MainMenu";
        case CurrentState::Playing:
            return "Playing";
        case CurrentState::Respawning:
            return "Respawning";
        case CurrentState::RewardPanel:
            return "RewardPanel";
    }
    return "MainMenu";
}

const char* GameController::PlayerStateName(_PlayerState s) {
    switch (s) {
        case _PlayerState::None:
            return "None";
        case _PlayerState::Resuming:
            return "Resuming";
        case _PlayerState::Respawning:
            return "Respawning";
    }
    return "None";
}

std::string GameController::ModeSceneName(int index) { return ModeCatalog::SceneName(index); }

// ---- Lifecycle ----

void GameController::awake() {
    _instance = this;
    // The flags start clean with every controller (a new main scene, a test, a scenario run).
    DEFAULT_GRAY_COLOR = {0.52f, 0.52f, 0.52f, 1};
    CAN_TAKE_INPUT = true;
    BALL_MOVING = true;
    IS_TUTORIAL_MODE = false;
    CHARACTER_SPEED = -3.7f;
    // IS_TUTORIAL_START_USING_BTN is left as it is: a tutorial restart reloads this scene and
    // asks the next tutorial for its skip button through it.
    isPaused = false;
    Switches::Load();
}

void GameController::onEnable() {
    sceneLoadedToken_ = gameObject().engine().scenes().subscribe([h = ref()](const eng::SceneInfo& scene, eng::LoadMode mode) {
        auto* self = static_cast<GameController*>(eng::engine().resolve(h));
        if (self) self->OnLevelFinishedLoading(scene, mode);
    });
    previousTimeSpent = StoredKeys::ReadCount(StoredKeys::previousTimeSpent);
}

void GameController::onDisable() {
    if (sceneLoadedToken_) gameObject().engine().scenes().unsubscribe(sceneLoadedToken_);
    // Zero marks "not subscribed", so a second disable does not unsubscribe twice.
    sceneLoadedToken_ = 0;
}

void GameController::onDestroy() {
    if (_instance == this) _instance = nullptr;
}

void GameController::start() {
    isFastMode = StoredKeys::ReadInt(StoredKeys::isFastMode) != 0;
    if (auto* ui = uiController.get()) {
        if (isFastMode) ui->FastMode();
        else ui->NormalMode();
    } else {
        SpeedDivider = isFastMode ? 1.0f : 1.3f;
    }

    int tutorialDone = StoredKeys::ReadInt(KEY_IS_FIRST_TIME_LAUNCH);
    pd = std::make_shared<PlayerData>();

    auto* tutorial = _tutorialManager.get();
    if (tutorialDone < 1 && tutorial) {
        tutorial->StartTutorial();
        // The rate prompt's first threshold; a tutorial played again keeps one already raised.
        StoredKeys::Write(StoredKeys::KEY_NextTimeShow, std::max(30, StoredKeys::ReadInt(StoredKeys::KEY_NextTimeShow)));
    } else {
        if (auto* ui = uiController.get()) ui->UpdateScore(pd->currentScore, pd->highScore, pd->currency);
        invoke("ShowMenu", 2.0f);
        // The play button comes with the carousel, when the menu does: alone on the ground
        // it was a menu half built. The logo stands from the first frame, in the start-up
        // look's place, so the ground is never bare while the menu is on its way.
        LoadGameMode(0);
        if (logoAnimation) logoAnimation->ShowLogo();
    }
    startSequence("CheckSignIn");
}

void GameController::update() {
    // Seconds of play over all launches; this launch's part stops with the time scale.
    // The clock is a sum of frame steps; the tolerance keeps a whole second from reading as
    // the one before it.
    double played = gameObject().engine().time() + 1e-6;
    int seconds = played >= double(INT_MAX) ? INT_MAX : int(played);
    totalTimeSpentInGame = StoredKeys::SaturatingAdd(previousTimeSpent, seconds);
    if (totalTimeSpentInGame > 850 && achievementController) achievementController->CheckTimeAchievement(totalTimeSpentInGame);
}

// Losing focus pauses and schedules reminders. Gaining it only refreshes the gift clock and
// cancels the reminders; the pause stays until the player leaves it.
void GameController::onFocus(bool focused) {
    if (focused) {
        ComeBackToGame();
    } else {
        PauseGame();
        ScheduleReminders();
    }
}

void GameController::onPause(bool paused) {
    if (paused) {
        PauseGame();
        ScheduleReminders();
    } else {
        ComeBackToGame();
    }
}

void GameController::ScheduleReminders() {
    // Only when the app really goes away: a back-key pause keeps the player in the game, and a
    // reminder must not pop up over the pause menu.
    if (!NotificationController::_instance) return;
    auto* ui = uiController.get();
    // Without a UI or a gifts controller the reminder is given 0 seconds left.
    int gift = (ui && ui->giftsController) ? ui->giftsController->SecondsLeft() : 0;
    NotificationController::_instance->CreateNotifications(float(gift));
}

// ---- The run ----

namespace {
// The bound mode controller's object, or null (a message to null logs the missing receiver).
eng::GameObject* LevelObject(const eng::Ref<LevelBase>& lc) { return lc ? &lc->gameObject() : nullptr; }

// An operation looked up by name on the bound mode controller alone.
void CallOnLevel(const eng::Ref<LevelBase>& lc, eng::Name op) {
    auto* c = lc.get();
    // A run's scene always carries its mode controller; without one the run cannot end well.
    ENG_CONTRACT(c, std::string("operation ") + std::string(op.text) + " not found: no mode controller bound");
    if (c) c->callByName(op);
}
}  // namespace

bool GameController::CanStartRun() const {
    return !(DayNightController::_instance && DayNightController::_instance->IsLerping) && !isGameStarted;
}

bool GameController::ShowsRuleCardFirst() {
    if (IS_TUTORIAL_MODE || !RuleCard::instance || !RuleCard::Due(currentGameModeIndex)) return false;
    if (!RuleCard::instance->Shown()) RuleCard::instance->Show(currentGameModeIndex, true);
    return true;
}

void GameController::RequestRunStart() {
    if (!CanStartRun()) return;
    // The rule card comes before the run: the run is asked for again when it is taken away.
    if (ShowsRuleCardFirst()) return;
    if (deferRunStarts) runStartPending = true;
    else GameStart();
}

void GameController::GameStart() {
    if (!CanStartRun()) return;
    // A mode's first run opens with its rule; the run starts when the card is taken away.
    if (ShowsRuleCardFirst()) return;
    auto* ui = uiController.get();
    if (ui) {
        ui->MainMenuCanvas.setInteractable(false);
        ui->OntapCanvas.setInteractable(false);
    }
    if (ModeCatalog::Row(currentGameModeIndex).menuCentre != MenuCentre::hand && CharactersUI::_instance)
        CharactersUI::_instance->RestoreSprite();
    isGameStarted = true;
    CurrentGameState = CurrentState::Playing;
    if (logoAnimation) logoAnimation->RemoveLogo();
    if (pd) pd->GameStarted();
    DayNightToggle.FadeIn(2.5f);
    RelaxNormalToggle.FadeIn(2.5f);
    if (ui) ui->StartGame();
    if (achievementController) achievementController->GameModeDone(currentGameModeIndex);
    startSequence("DelayGameStartE");
}

// Only the message to the mode waits here; the state, the UI and the player data have already
// moved to the run by the time it is sent.
eng::Sequence GameController::DelayGameStartE() {
    // A tap while the mode scene still loads starts the run once its controller is bound.
    while (!levelController) co_await eng::NextFrame{};
    eng::engine().sendMessage(LevelObject(levelController), "GameStart");
    if (auto* ui = uiController.get()) ui->tts.setActive(false);
}

void GameController::UpdateScore(int scoreOffset, int colorIndex) {
    PlayEffect("scoreSound", 1.0f);
    auto* ui = uiController.get();
    if (ui) ui->PlayScoreEffect(scoreOffset);
    PlayerData* p = PlayerData::instance;
    if (!p) return;
    bool raised = p->UpdateScore(scoreOffset, colorIndex);
    bestRaisedThisRun = bestRaisedThisRun || raised;
    if (ui) ui->UpdateScore(p->currentScore, raised ? p->highScore : -1, -1);
    p->NoOfTwirqsPassed = StoredKeys::SaturatingAdd(p->NoOfTwirqsPassed, 1);
    StoredKeys::Write(StoredKeys::NoOfTwirqsPassed, p->NoOfTwirqsPassed);
    auto* ac = achievementController.get();
    if (ac) ac->TwirqsAchievement(p->NoOfTwirqsPassed);
    // Equal counts too: a score that ties the best still reaches the score achievements.
    if (ac && p->currentScore >= p->highScore) ModeCatalog::ReportBest(currentGameModeIndex, *ac, p->currentScore);
    SpeedIncreaser();
}

void GameController::UpdateMultiplier(int multiplier) {
    if (auto* ui = uiController.get()) ui->UpdateMultiplier(multiplier);
}

void GameController::UpdateTutorialScore(int scoreOffset) {
    if (PlayerData::instance)
        PlayerData::instance->SCORE_FOR_TUTORIAL = StoredKeys::SaturatingAdd(PlayerData::instance->SCORE_FOR_TUTORIAL, scoreOffset);
}

void GameController::SpeedIncreaser() { eng::engine().sendMessage(LevelObject(levelController), "SpeedIncreaser"); }

void GameController::GameEnd() {
    auto* ui = uiController.get();
    if (ui) {
        ui->MainMenuCanvas.setInteractable(true);
        ui->OntapCanvas.setInteractable(true);
        ui->OntapCanvas.setActive(true);
    }
    StoredKeys::Write(StoredKeys::previousTimeSpent, totalTimeSpentInGame);
    eng::engine().sendMessage(LevelObject(levelController), "SpeedReset");
    isGameStarted = false;
    ++runsEnded;
    // Whose the best is goes with it: one the built-in player set is not the player's to boast
    // of at a later share (the key is written only where it says something).
    if (pd && bestRaisedThisRun) {
        const std::string key = PlayerData::BuiltInPlayersBestKey(currentGameModeIndex, isFastMode);
        const bool builtIn = RunPath::instance && RunPath::instance->LastRun().builtInPlayer;
        if (builtIn || StoredKeys::ReadInt(key) != 0) StoredKeys::Write(key, builtIn ? 1 : 0);
    }
    bestRaisedThisRun = false;
    if (pd) pd->GameOver(currentGameModeIndex);
    if (DailyRun::instance) DailyRun::instance->RunEnded();
    if (ModeCatalog::Row(currentGameModeIndex).menuCentre != MenuCentre::hand && CharactersUI::_instance)
        CharactersUI::_instance->invoke("RestoreDummy", 0.7f);
    CAN_TAKE_INPUT = true;
    if (ui) ui->GameEnd();
    // The logo comes in over the run's last picture, so that when the rings and the score go
    // the ball is not alone on the ground until the menu.
    if (logoAnimation) logoAnimation->SpawnLogo();
}

void GameController::ResetToMainMenu() {
    invoke("ShowMenu", 0.5f);
    auto* ui = uiController.get();
    if (ui) {
        ui->UpdateScore(0, -1, pd ? pd->currency : 0);
        ui->SetupForMainMenu();
    }
    if (pd) pd->Clear();
    isGameStarted = false;
    bestRaisedThisRun = false;  // a run left without its end
    CallOnLevel(levelController, "Reset");
    BALL_MOVING = true;
    RespawnDone = 0;
    ShowAdAfterDie();
}

void GameController::ShowMenu() {
    if (logoAnimation) logoAnimation->SpawnLogo();
    DayNightToggle.FadeIn(0);
    RelaxNormalToggle.FadeIn(0);
    if (auto* ui = uiController.get()) ui->SpawnMainMenuBtns();
}

void GameController::EndTutorial() {
    if (auto* ui = uiController.get()) ui->SpawnScore();
}

// Does nothing in the MainMenu state, where there is no run to freeze. In any other state, the
// death offer included, it stops input, ball, tweens and clock and shows the pause menu.
void GameController::PauseGame() {
    auto* ui = uiController.get();
    if (CurrentGameState != CurrentState::MainMenu) {
        CAN_TAKE_INPUT = false;
        BALL_MOVING = false;
        eng::pauseAllTweens();
        // Remembers that this pause is what stopped the tweens, so ReleasePausedTweens can tell
        // whether there is anything to let go.
        tweensHeldByPause_ = true;
        if (ui) {
            ui->PauseMenu.setActive(true);
            // A pause may arrive during the countdown; hiding it stops the count from standing
            // over the pause menu.
            ui->_321.setActive(false);
        }
        gameObject().engine().setTimeScale(0);
        isPaused = true;
    }
}

// Does not end the pause, despite being called when the app returns. The clock and tweens start
// again through ResumeGameAfter321 or RespawnGameAfter321.
void GameController::ComeBackToGame() {
    auto* ui = uiController.get();
    if (ui && ui->giftsController) ui->giftsController->UpdateTimeReference();
    if (NotificationController::_instance) NotificationController::_instance->CancelAll();
}

// ---- Mode switching ----

void GameController::LoadGameMode(int index) {
    // A mode chosen is an ordinary run's; the daily chooses its own after this.
    if (DailyRun::instance) DailyRun::instance->Forget();
    // No scene exists for another index, so nothing would ever bind: fall back to classic.
    if (!ModeCatalog::IsMode(index)) {
        eng::log().warning("No game mode " + std::to_string(index) + "; loading mode 0");
        index = 0;
    }
    auto* ui = uiController.get();
    if (ui) {
        ui->isGameModeBtn = false;
        ui->GameModeBtn(0);
        ui->ShowChosenMode(index);
    }
    if (levelController && ui) {
        // Tik-tok shows its centre picture instead of the carousel; the carousel turns in mode 2.
        auto* img = ui->centerImageForTickTok.object.get();
        if (img) eng::killTweens(*img);
        if (index == 1) {
            if (img) eng::scaleTo(*img, {2, 2, 2}, 0.3f);
            ui->ShowCharactersUI(0, false);
        } else {
            if (img) eng::scaleTo(*img, {0, 0, 0}, 0.3f);
            ui->ShowCharactersUI(1, index == 2);
        }
    }
    ClearCurrentGameMode();
    gameObject().engine().scenes().load(ModeSceneName(index), eng::LoadMode::Additive);
    currentGameModeIndex = index;
    UpdateHighScores();
}

void GameController::ClearCurrentGameMode() {
    if (levelController) {
        CallOnLevel(levelController, "CleanUp");
        // Null again from here on, so sequences that wait for a controller hold out for the next
        // mode's one rather than use the old.
        levelController = nullptr;
    }
    // A switch made while the last switch's scene still loads finds nothing bound: every mode
    // scene loaded or on its way goes, so that exactly one mode is ever in play.
    auto& scenes = gameObject().engine().scenes();
    for (int mode = 0; mode < ModeCatalog::Count(); ++mode) {
        const std::string name = ModeSceneName(mode);
        if (scenes.willBeLoaded(name)) scenes.unload(name);
    }
}

void GameController::OnLevelFinishedLoading(const eng::SceneInfo& scene, eng::LoadMode /*mode*/) {
    // Mode scenes are recognised by "GameMode" in their name; a mode scene named otherwise would
    // load but its controller would not be bound here.
    if (scene.name.find("GameMode") != std::string::npos) UpdateSceneParameters();
    if (scene.buildIndex != 3) UpdateLastUnlockedCharacter();
}

void GameController::UpdateSceneParameters() {
    if (!ModeCatalog::IsMode(currentGameModeIndex)) {
        currentGameModeIndex = 0;
        LoadGameMode(0);
    } else if (auto* obj = gameObject().engine().find("LevelController")) {
        levelController = ModeCatalog::ControllerOn(*obj, currentGameModeIndex);
    }
    UpdateTheme();
    if (ModeCatalog::Row(currentGameModeIndex).menuCentre != MenuCentre::hand && uiController)
        uiController->GetCenterCharAndUpdate();
}

void GameController::UpdateTheme() { startSequence("UpdateThemeE"); }

eng::Sequence GameController::UpdateThemeE() {
    while (!levelController) co_await eng::NextFrame{};
    eng::engine().sendMessage(LevelObject(levelController), "ChangeBallColor");
}

// The name is kept even when no mode is bound; OnLevelFinishedLoading later hands it to the new
// one through UpdateLastUnlockedCharacter.
void GameController::UpdateChar(std::string charName) {
    lastUnclockedCharacterName = charName;
    if (levelController)
        eng::engine().sendMessage(LevelObject(levelController), "UpdateCharSprite", eng::Arg(lastUnclockedCharacterName));
}

void GameController::UpdateSprite(std::string SpriteName) { startSequence(UpdateSpriteE(std::move(SpriteName))); }

// Takes the name by value: the sequence outlives the call that started it, and a reference to the
// caller's string could dangle across the wait.
eng::Sequence GameController::UpdateSpriteE(std::string SpriteName) {
    while (!levelController) co_await eng::NextFrame{};
    eng::engine().sendMessage(LevelObject(levelController), "UpdateCharSprite", eng::Arg(SpriteName));
}

void GameController::UpdateLastUnlockedCharacter() {
    if (levelController)
        eng::engine().sendMessage(LevelObject(levelController), "UpdateCharSprite", eng::Arg(lastUnclockedCharacterName));
}

// Bests are kept apart by mode and by speed, so this has to run after either changes. The visible
// score is set back to 0 as well.
void GameController::UpdateHighScores() {
    int best = StoredKeys::ReadCount(PlayerData::HighScoreKey(currentGameModeIndex, isFastMode));
    if (pd) pd->highScore = best;
    if (auto* ui = uiController.get()) {
        ui->lastScoreText.setText("Score 0");
        ui->bestScoreText.setText("Best " + std::to_string(best));
    }
}

eng::Sequence GameController::CheckSignIn() {
    auto& services = gameObject().engine().services();
    if (services.gameServices().isSignedIn()) {
        StoredKeys::Write(StoredKeys::VantorSign, 0);
        services.gameServices().loadAchievements([](bool) {});
    }
    co_await eng::WaitSeconds{15.0f};
    auto& later = eng::engine().services();
    if (!later.gameServices().isSignedIn()) StoredKeys::Write(StoredKeys::VantorSign, later.network().isReachable() ? 1 : 0);
}

// ---- Continue after death ----

void GameController::ShowSaveMeFeature() {
    auto* ui = uiController.get();
    if (ui) ui->SaveMeMenu.setInteractable(true);
    PlayEffect("tapSound", 0.8f);
    if (ui) {
        if (auto* panel = PanelOf(ui->SaveMeMenu)) panel->Show();
        else ui->SaveMeMenu.setActive(true);
    }
    StartTimer();
}

void GameController::StartTimer() {
    // Set before the sequence starts, because SaveMeCount's loop ends as soon as it finds this
    // false.
    saveMeCountBool = true;
    startSequence("SaveMeCount");
}

void GameController::StopTimer() {
    saveMeCountBool = false;
    stopSequence("SaveMeCount");
}

// Counts the continue offer down. From 5 in steps of 0.02 it takes about 250 steps, and 250 times
// 0.004 empties the button's fill at the same moment. At 0.015 seconds a step that is at least
// about 3.75 seconds, not 5, and longer if a wait rounds up to whole frames.
eng::Sequence GameController::SaveMeCount() {
    count = 5;
    if (auto* ui = uiController.get()) ui->SaveMeBtnFill.setFill(1);
    while (saveMeCountBool) {
        if (isPaused) {
            // The frame wait is essential: without it a paused offer would spin in this loop and
            // hang the game.
            co_await eng::NextFrame{};
            continue;
        }
        count -= 0.02f;
        co_await eng::WaitSeconds{0.015f};
        // Looked up anew after the wait, since the UI may have gone in the meantime.
        auto* ui = uiController.get();
        if (ui) ui->SaveMeBtnFill.setFill(ui->SaveMeBtnFill.fill() - 0.004f);
        if (count <= 0) {
            // Cleared before CancelBtn, so the loop ends after this step and the offer is
            // cancelled once.
            saveMeCountBool = false;
            if (ui) ui->CancelBtn();
        }
    }
}

// Prepares the continue but does not restart the run: it clears the menus, marks the countdown as
// leading to a respawn and shows it. RespawnGameAfter321 does the rest.
void GameController::SavePlayer() {
    auto* ui = uiController.get();
    if (ui) {
        ui->PauseMenu.setActive(false);
        // Still up when the video ended without its reward and the pause led on: it must not
        // stand over the run that goes on.
        if (auto* panel = PanelOf(ui->SaveMeMenu)) panel->Hide();
        else ui->SaveMeMenu.setActive(false);
    }
    // The continue no longer waits for the video: a reward that comes late must not bring the
    // pause menu up in the middle of the run.
    if (auto* ads = Ads_Controller::instance; ads && ads->RewardedCondition == Ads_Controller::Rewarded::Respawn)
        ads->RewardedCondition = Ads_Controller::Rewarded::None;
    After321State = _PlayerState::Respawning;
    if (ui) ui->_321.setActive(true);
}

// Ends a plain pause: the run goes on where it stopped, with no message to the mode and no new
// GameStart. Compare RespawnGameAfter321, which resets the mode first.
void GameController::ResumeGameAfter321() {
    After321State = _PlayerState::None;
    if (auto* ui = uiController.get()) ui->_321.setActive(false);
    eng::resumeAllTweens();
    // Cleared along with the resume, or a later ReleasePausedTweens would act on a pause that is
    // already over.
    tweensHeldByPause_ = false;
    gameObject().engine().setTimeScale(1);
    BALL_MOVING = true;
    CAN_TAKE_INPUT = true;
    // A paused tutorial goes back to its own holds (its halt, its silent start).
    if (IS_TUTORIAL_MODE && _tutorialManager) _tutorialManager->AfterResume();
}

void GameController::RespawnGameAfter321() {
    After321State = _PlayerState::None;
    // Has to be set before ReleasePausedTweens below, which stills the rings again while the state
    // is RewardPanel.
    CurrentGameState = CurrentState::Playing;
    eng::engine().sendMessage(LevelObject(levelController), "ResumeGame");
    CallOnLevel(levelController, "ResetToContinue");
    // Its half-second wait is queued while the clock may still stand at 0; the time scale set to 1
    // below lets it run out.
    ResetForContinue();
    if (auto* ui = uiController.get()) ui->_321.setActive(false);
    gameObject().engine().setTimeScale(1);
    BALL_MOVING = true;
    CAN_TAKE_INPUT = true;
    // A pause on the way (the video took the focus, the back key) held every tween; nothing
    // else would let them go.
    ReleasePausedTweens();
}

void GameController::ResetForContinue() {
    // GameStart returns at once while this is true, so the delayed restart depends on it being
    // cleared here.
    isGameStarted = false;
    eng::log().info("Continue Game");
    startSequence(RestartAfterContinueE());
}

eng::Sequence GameController::RestartAfterContinueE() {
    co_await eng::WaitSeconds{0.5f};
    // Straight to the start: the carousel's play button would buy, or open the follow panel for,
    // a locked card previewed at its centre, and the run would never come back.
    GameStart();
}

// The mode gets ResumeGame before GameEnd sends it SpeedReset and closes the run.
void GameController::EndGame() {
    eng::engine().sendMessage(LevelObject(levelController), "ResumeGame");
    GameEnd();
}

void GameController::TimeScaleaValue(int value) { gameObject().engine().setTimeScale(float(value)); }

void GameController::ResumeEndedRun() {
    // A pause in the frame of a death without a continue (or of the offer running out) froze
    // the clock after the run had already left play: the ending waits on it. Ready lets it go.
    if (gameObject().engine().timeScale() != 0) return;
    // The clock alone is not enough: the pause also held the tweens, and the ending may need both.
    TimeScaleaValue(1);
    ReleasePausedTweens();
}

void GameController::ReleasePausedTweens() {
    // Without a pause to undo, tweens stopped for other reasons are left alone.
    if (!tweensHeldByPause_) return;
    tweensHeldByPause_ = false;
    eng::resumeAllTweens();
    // The dead ball's rings stood still before the pause; they stay so while the offer is up or
    // the death plays out.
    auto* lc = levelController.get();
    // In ordinary play every tween may run. Only with the offer up, or after the mode's gameEnd is
    // set, are the rings stopped again below.
    if (CurrentGameState != CurrentState::RewardPanel && !(lc && lc->gameEnd)) return;
    if (lc) {
        auto& tweens = gameObject().engine().tweens();
        for (RingBase* ring : lc->GetRings())
            if (ring) tweens.pauseTarget(eng::tweenTarget(ring->gameObject()));
    }
}

// ---- Coins and the post-run schedule ----

void GameController::UpdateCurrency(int currency) {
    if (!pd) return;
    pd->currency = StoredKeys::SaturatingAdd(pd->currency, currency);
    StoredKeys::Write(StoredKeys::currency, pd->currency);
    if (auto* ui = uiController.get()) ui->UpdateCurrency(true);
}

namespace {
// Takes the whole cost or nothing: a balance of 100 buys at 100 and is left at 0, while 99 is
// refused with no sound and no write. Callers must hand the item over only on true.
bool Spend(PlayerData* pd, UIController* ui, int cost) {
    if (!pd || pd->currency < cost) return false;
    eng::log().info("purchaseSound===============");
    PlayEffect("purchaseSound", 1.0f);
    pd->currency = StoredKeys::SaturatingAdd(pd->currency, -cost);
    StoredKeys::Write(StoredKeys::currency, pd->currency);
    if (ui) ui->UpdateCurrency(true);
    return true;
}

// 0.3 s, vibrato 10, randomness 90, fading out; the label is back at scale 1 when it ends.
void ShakeLabel(const UIWidget& label, float strength) { label.ShakeScale(0.3f, strength, true); }
}  // namespace

// The labels shake before the balance is checked, so a refused purchase shakes them too; the
// return value tells the two apart.
bool GameController::PurchaseCharacter(int cost) {
    auto* ui = uiController.get();
    if (ui) {
        ShakeLabel(ui->currencyText, 0.6f);
        if (ui->ThemecurrencyText.shown()) ShakeLabel(ui->ThemecurrencyText, 0.6f);
    }
    return Spend(pd.get(), ui, cost);
}

bool GameController::PurchaseTheme(int cost) {
    auto* ui = uiController.get();
    if (ui) ShakeLabel(ui->ThemecurrencyText, 0.2f);
    return Spend(pd.get(), ui, cost);
}

// Counts the finished game, then picks an advert, the rate prompt or neither. If an advert shows
// at game 10, n is 9 and the next threshold becomes 16: games 11 to 16 go to the rate prompt and
// game 17 may show an advert again.
void GameController::ShowAdAfterDie() {
    int n = StoredKeys::ReadCount(totalGamesPlayedCountKey);
    int games = StoredKeys::SaturatingAdd(n, 1);
    auto* ads = Ads_Controller::instance;
    StoredKeys::Write(totalGamesPlayedCountKey, games);
    if (StoredKeys::ReadInt(firstTimeAdShownKey) == 0) {
        // Until the first advert has shown, nothing is stored when none is ready, so the next game
        // past the limit tries again. The rate prompt is not asked for in this phase.
        if (games > firstTimeAdShownAfterAmount && ads && ads->Has_Interstitial()) {
            StoredKeys::Write(firstTimeAdShownKey, 1);
            StoredKeys::Write(nextAdShowCountKey, StoredKeys::SaturatingAdd(n, 7));
            ads->Show_Interstitial();
        }
    } else if (games <= StoredKeys::ReadCount(nextAdShowCountKey)) {
        if (auto* rate = _rateUsController.get()) rate->ShowRateUI();
    } else if (ads && ads->Has_Interstitial()) {
        StoredKeys::Write(nextAdShowCountKey, StoredKeys::SaturatingAdd(n, 7));
        ads->Show_Interstitial();
    }

    auto* ui = uiController.get();
    // The fast-mode offer comes once, at the first finished game from the seventh on that is not
    // in fast mode. The speed buttons are enabled here only on later calls, when the stored flag
    // is found set.
    if (StoredKeys::ReadInt(StoredKeys::TryFastMenuShown) != 0) {
        if (ui) ui->showRelaxNormalBtns = true;
    } else if (games >= 7 && !isFastMode) {
        if (ui) ui->MainMenuCanvas.setInteractable(false);
        // Taps are shut off along with the menu canvas, so none can start a run underneath the
        // offer.
        if (InputHandler::_instance) InputHandler::_instance->CAN_DETECT_INPUT = false;
        if (ui) ui->startSequence("TryFastMenuE");
        StoredKeys::Write(StoredKeys::TryFastMenuShown, 1);
    }
}

bool GameController::CheckRewardedVideo() { return Ads_Controller::instance && Ads_Controller::instance->Has_Rewarded(); }
