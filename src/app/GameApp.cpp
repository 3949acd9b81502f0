#include "src/app/GameApp.h"

#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"
#include "engine/log/Log.h"
#include "engine/platform/Services.h"
#include "engine/prefs/PrefStore.h"
#include "src/art/GameArt.h"
#include "src/autoplay/AutoPlayer.h"
#include "src/game/GameController.h"
#include "src/scenes/SceneCatalog.h"
#include "src/ui/UIController.h"
#include "src/sounds/SoundBank.h"
#include "src/startup/AudioController.h"

namespace twq {

namespace {

// Making the sounds takes several large float buffers for a moment; the allocator keeps what they
// freed unless asked to give it back, and it is never needed again.
void ReturnFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

}  // namespace

namespace {
// Removes what a data directory holds of ours, and nothing else: --fresh-data never deletes a folder
// it did not write.
void clearDataDir(const std::filesystem::path& dir) {
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return;
    for (auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        auto name = entry.path().filename().string();
        if (name.rfind(eng::PrefStore::kFileName, 0) == 0) std::filesystem::remove(entry.path(), ec);
    }
}

// The first frame's time is counted from here, which runs before main.
const auto g_processStart = std::chrono::steady_clock::now();

uint64_t seedFromClock() {
    return uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
}
}  // namespace

double GameApp::millisecondsSinceStart() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g_processStart).count();
}

std::filesystem::path GameApp::defaultDataDir() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::filesystem::path(x) / "twirqs";
    if (const char* h = std::getenv("HOME"); h && *h) return std::filesystem::path(h) / ".local/share/twirqs";
    return std::filesystem::current_path() / "twirqs-data";
}

GameApp::GameApp(const AppOptions& options) : options_(options) {
    dataDir_ = options.dataDir.empty() ? defaultDataDir() : std::filesystem::path(options.dataDir);
    if (options.freshData) clearDataDir(dataDir_);
    std::filesystem::path gameData = options.gameDataDir.empty() ? std::filesystem::path(TWIRQS_DATA_DIR)
                                                                 : std::filesystem::path(options.gameDataDir);
    config_ = GameConfig::Load(gameData);
    sounds_ = std::make_unique<SoundBank>();
    ReturnFreedMemory();
    AudioController::soundBank = sounds_.get();

    engine_ = std::make_unique<eng::Engine>();
    eng::Engine& e = *engine_;
    e.setDevelopmentMode(options.dev);
    // Headless runs are repeatable: the same seed unless one is given.
    e.random().seed(options.seed ? *options.seed : (options.headless ? 1 : seedFromClock()));
    e.setPrefs(std::make_unique<eng::PrefStore>(dataDir_, eng::PrefStore::kDefaultSaveDelay,
                                                 options.mainThreadSaves ? eng::PrefStore::Writer::Caller
                                                                         : eng::PrefStore::Writer::Thread));
    if (options.headless) {
        e.setServices(std::make_unique<eng::Services>(eng::Services::scripted()));
    } else {
        eng::DesktopServiceOptions so;
        so.offline = options.offline;
        e.setServices(std::make_unique<eng::Services>(eng::Services::desktop(so)));
    }
    art::registerGameArt(e.sprites());
    SceneCatalog::Register(e, config_);
    autoplay_ = options.autoplay;
}

GameApp::~GameApp() {
    if (engine_) {
        engine_->prefs().flush();
        audioDevice_.reset();
        engine_.reset();
    }
    if (AudioController::soundBank == sounds_.get()) AudioController::soundBank = nullptr;
}

void GameApp::boot() {
    if (booted_) return;
    booted_ = true;
    engine_->scenes().load(0, eng::LoadMode::Single);
}

void GameApp::injectAutoplay(eng::FrameInput& in) {
    // The built-in player presses and releases on the next frame, as a quick tap would.
    if (autoplayHeld_) {
        in.pointerUp = true;
        autoplayHeld_ = false;
        return;
    }
    if (AutoPlayer::WantsTap()) {
        in.pointerDown = true;
        in.pointerHeld = true;
        in.pointerPos = {320, 300};
        autoplayHeld_ = true;
    }
}

void GameApp::autoStart(eng::FrameInput& in) {
    // With --autoplay the built-in player also starts every run from the menu, as a player would.
    if (!options_.autoplay) return;
    if (autoStartHeld_) {
        in.pointerUp = true;
        autoStartHeld_ = false;
        return;
    }
    GameController* gc = GameController::_instance;
    UIController* ui = UIController::_instance;
    if (gc && ui && ui->canStartGame && !gc->isGameStarted && !in.pointerDown) {
        in.pointerDown = in.pointerHeld = true;
        in.pointerPos = {320, 300};
        autoStartHeld_ = true;
    }
}

void GameApp::step(eng::FrameInput in) {
    if (!booted_) boot();
    if (autoplay_) injectAutoplay(in);
    engine_->frame(in);
    // Once the start-up scene has made way for the main one, what it and the building of the
    // scenes freed goes back to the system.
    if (!trimmed_ && engine_->scenes().isLoaded("MainScene") && !engine_->scenes().isLoaded("StartUp")) {
        trimmed_ = true;
        ReturnFreedMemory();
    }
}

int GameApp::runHeadless(long frames) {
    boot();
    for (long i = 0; (frames < 0 || i < frames) && !engine_->quitRequested(); ++i) {
        eng::FrameInput in;
        autoStart(in);
        step(in);
        if (i == 0 && frames >= 0) {
            std::printf("first-frame %.1f\n", millisecondsSinceStart());
        }
    }
    return 0;
}

}  // namespace twq
