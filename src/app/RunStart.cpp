#include "src/app/RunStart.h"

#include <array>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "src/app/GameApp.h"
#include "engine/audio/AudioChannel.h"
#include "engine/audio/Mixer.h"
#include "src/game/GameController.h"
#include "src/modes/ModeCatalog.h"
#include "src/player/PlayerData.h"
#include "src/player/StoredKeys.h"
#include "src/ui/UIController.h"

namespace twq {

namespace {

constexpr std::array<const char*, 5> kModeNames = {"classic", "tiktok", "inverse", "escape", "mode4"};

// The stored keys a run reads, or writes from what it read: the player's counts and balance, the
// speed, the look (theme, night, character, shapes, motion), sound, the schedules a run's end
// moves on (adverts, the rate prompt, the fast-mode offer) and the gift's time stamp. The best
// scores of every mode and speed are read by their prefix.
constexpr std::array<std::string_view, 27> kRunKeys = {
    StoredKeys::currency,
    StoredKeys::lifeTimePlays,
    StoredKeys::playsThisSession,
    StoredKeys::lifetimeScore,
    StoredKeys::NoOfTwirqsPassed,
    StoredKeys::previousTimeSpent,
    StoredKeys::isFastMode,
    StoredKeys::keyIsFirstTimeLaunch,
    StoredKeys::VantorSign,
    StoredKeys::KEY_TotalGamesPlayedCount,
    StoredKeys::KEY_firstTimeAdShownKey,
    StoredKeys::KEY_nextAdShowCount,
    StoredKeys::TryFastMenuShown,
    StoredKeys::KEY_NextTimeShow,
    StoredKeys::KEY_ShowRateUI,
    StoredKeys::KEY_IsRated,
    StoredKeys::RateClicked,
    StoredKeys::KEY_SoundOff,
    StoredKeys::KEY_SFXOff,
    StoredKeys::isNightMode,
    StoredKeys::SelectedThemeIndex,
    StoredKeys::noOfThemeBought,
    StoredKeys::selectedCharIndex,
    StoredKeys::CharUnlockList,
    StoredKeys::lastGiftCollectionTime,
    StoredKeys::KEY_ColorShapes,
    StoredKeys::KEY_ReduceMotion,
};

constexpr std::string_view kBestPrefix = "highScore";

// A replay's menu is reached within this many frames of its boot, or never.
constexpr int kMaxMenuFrames = 60 * 30;

}  // namespace

const char* RunStart::ModeName(int mode) {
    return mode >= 0 && mode < int(kModeNames.size()) ? kModeNames[size_t(mode)] : "mode";
}

int RunStart::ModeFromName(std::string_view name) {
    for (size_t i = 0; i < kModeNames.size(); ++i)
        if (name == kModeNames[i]) return int(i);
    return -1;
}

bool RunStart::RunReads(std::string_view key) {
    if (key.substr(0, kBestPrefix.size()) == kBestPrefix) return true;
    for (std::string_view k : kRunKeys)
        if (k == key) return true;
    return false;
}

std::vector<std::pair<std::string, eng::PrefValue>> RunStart::StoredForRun(GameApp& app) {
    std::vector<std::pair<std::string, eng::PrefValue>> out;
    for (auto& [key, value] : app.engine().prefs().entries()) {
        if (!RunReads(key)) continue;
        // The time played counts on from what this launch read, not from what the last run's end
        // stored (the launch's time is already in that).
        if (key == StoredKeys::previousTimeSpent && GameController::_instance)
            out.emplace_back(key, eng::PrefValue(GameController::_instance->previousTimeSpent));
        else
            out.emplace_back(key, value);
    }
    return out;
}

void RunStart::RestoreStored(GameApp& app, const eng::Replay& replay) {
    eng::PrefStore& prefs = app.engine().prefs();
    for (const auto& [key, value] : replay.prefs) {
        if (auto* i = std::get_if<int>(&value)) prefs.setInt(key, *i);
        else prefs.setString(key, std::get<std::string>(value));
    }
    if (auto* gc = GameController::_instance)
        gc->previousTimeSpent = StoredKeys::ReadCount(StoredKeys::previousTimeSpent);
}

uint64_t RunStart::DrawSeed(GameApp& app) {
    eng::Random& r = app.engine().random();
    uint64_t high = r.nextU32();
    return (high << 32) | r.nextU32();
}

void RunStart::Begin(GameApp& app, uint64_t seed) {
    eng::Engine& e = app.engine();
    e.random().seed(seed);
    GameController* gc = GameController::_instance;
    if (!gc) return;
    gc->runStartPending = false;
    // What the menu left in the player's numbers is what the store holds (a replay wrote it back).
    if (PlayerData* pd = PlayerData::instance) {
        pd->lifeTimePlays = StoredKeys::ReadCount(StoredKeys::lifeTimePlays);
        pd->playsThisSession = StoredKeys::ReadCount(StoredKeys::playsThisSession);
        pd->lifetimeScore = StoredKeys::ReadCount(StoredKeys::lifetimeScore);
        pd->currency = StoredKeys::ReadCount(StoredKeys::currency);
        pd->tempCurrency = pd->currency;
        pd->NoOfTwirqsPassed = StoredKeys::ReadCount(StoredKeys::NoOfTwirqsPassed);
        pd->highScore = StoredKeys::ReadCount(PlayerData::HighScoreKey(gc->currentGameModeIndex, gc->isFastMode));
        pd->currentScore = 0;
    }
    // The mode's scene is made again, so its controller, rings, ball and their calls start as on
    // a launch whatever the menu and earlier runs left; the run starts once it is bound.
    gc->ClearCurrentGameMode();
    if (UIController* ui = UIController::_instance) ui->RestartForRun();
    // The effect channels start empty, as on a launch: a menu sound still playing at the tap
    // (a button's click) stops there.
    for (int i = 0; i < e.audio().effectCount(); ++i) {
        eng::AudioChannel* ch = e.audio().effect(i);
        if (!ch) continue;
        ch->stop();
        ch->setClip(nullptr);
        ch->setVolume(1);
    }
    e.scenes().load(ModeCatalog::SceneName(gc->currentGameModeIndex), eng::LoadMode::Additive);
    gc->GameStart();
}

bool RunStart::ReachMenu(GameApp& app, const eng::Replay& replay, std::string& error) {
    int mode = ModeFromName(replay.runMode);
    if (mode < 0 || !ModeCatalog::IsMode(mode) || (replay.runSpeed != "normal" && replay.runSpeed != "fast")) {
        error = "the run's mode or speed is not one of this game's";
        return false;
    }
    bool fast = replay.runSpeed == "fast";
    app.boot();
    bool asked = false;
    for (int i = 0; i < kMaxMenuFrames; ++i) {
        GameController* gc = GameController::_instance;
        UIController* ui = UIController::_instance;
        if (gc && ui && ui->canStartGame && !gc->isGameStarted) {
            if (gc->currentGameModeIndex != mode && !asked) {
                gc->LoadGameMode(mode);
                asked = true;
            } else if (gc->currentGameModeIndex == mode && gc->levelControllerBound() && gc->CanStartRun()) {
                if (gc->isFastMode != fast) {
                    if (fast) ui->FastMode();
                    else ui->NormalMode();
                }
                return true;
            }
        }
        app.step({});
    }
    error = "the game never reached a menu that starts the run";
    return false;
}

}  // namespace twq
