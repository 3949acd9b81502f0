#include "src/app/GameApp.h"

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"
#include "engine/backend/Replay.h"
#include "engine/log/Log.h"
#include "engine/net/HttpTransport.h"
#include "engine/platform/Services.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/prefs/PrefStore.h"
#include "src/app/RunRecording.h"
#include "src/app/RunStart.h"
#include "src/art/GameArt.h"
#include "src/autoplay/AutoPlayer.h"
#include "src/daily/DailyRun.h"
#include "src/game/GameController.h"
#include "src/scenario/StateDump.h"
#include "src/scenes/SceneCatalog.h"
#include "src/scores/ScoreClient.h"
#include "src/services/NativeScreensOverlay.h"
#include "src/sounds/SoundBank.h"
#include "src/startup/AudioController.h"
#include "src/ui/UIController.h"

namespace twq {

namespace {

// Making the sounds takes several large float buffers for a moment; the allocator keeps what they
// freed unless asked to give it back, and it is never needed again.
void ReturnFreedMemory() {
#ifdef __GLIBC__
    // malloc_trim belongs to glibc; with another C library this function does nothing.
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
    auto replays = RunRecording::bestRunFile(dir, 0, false).parent_path();
    for (auto& entry : std::filesystem::directory_iterator(replays, ec)) {
        auto name = entry.path().filename().string();
        if (name.rfind("best-", 0) == 0 || name.rfind("daily-", 0) == 0) std::filesystem::remove(entry.path(), ec);
    }
}

// The first frame's time is counted from here, which runs before main.
const auto g_processStart = std::chrono::steady_clock::now();

uint64_t seedFromClock() { return uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()); }
}  // namespace

double GameApp::millisecondsSinceStart() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g_processStart).count();
}

// The folder beside the running binary wins if it really holds game.json; otherwise the path fixed
// at build time is returned, without a check that it exists.
std::filesystem::path GameApp::defaultGameDataDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        auto installed = (exe.parent_path() / TWIRQS_DATA_FROM_BINARY).lexically_normal();
        if (std::filesystem::is_regular_file(installed / "game.json", ec)) return installed;
    }
    return TWIRQS_DATA_DIR;
}

// A variable that is set but empty counts as unset. With XDG_DATA_HOME=/data the result is
// /data/twirqs; with neither variable the folder sits in the working directory.
std::filesystem::path GameApp::defaultDataDir() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::filesystem::path(x) / "twirqs";
    if (const char* h = std::getenv("HOME"); h && *h) return std::filesystem::path(h) / ".local/share/twirqs";
    return std::filesystem::current_path() / "twirqs-data";
}

GameApp::GameApp(const AppOptions& options, const eng::Replay* replay) : options_(options) {
    replaying_ = replay != nullptr;
    dataDir_ = options.dataDir.empty() ? defaultDataDir() : std::filesystem::path(options.dataDir);
    if (options.freshData && !replaying_) clearDataDir(dataDir_);
    std::filesystem::path gameData = options.gameDataDir.empty() ? defaultGameDataDir()
                                                                 : std::filesystem::path(options.gameDataDir);
    config_ = GameConfig::Load(gameData);
#ifdef __EMSCRIPTEN__
    sounds_ = std::make_unique<SoundBank>();  // the page has no threads
    ReturnFreedMemory();
#else
    // Synthesised beside the start-up screen: nothing plays before the main scene.
    sounds_ = std::make_unique<SoundBank>(SoundBank::Build::Aside);
#endif
    AudioController::soundBank = sounds_.get();

    engine_ = std::make_unique<eng::Engine>();
    eng::Engine& e = *engine_;
    eng::log().info("Game data: " + (gameData / "game.json").string());
    bool desktop = !options.headless;
    bool offline = options.offline;
    if (replay) {
        // Everything the recorded session started from; nothing of the player's own is touched.
        e.setDevelopmentMode(replay->setting("dev") == "1");
        seed_ = replay->seed;
        auto prefs = std::make_unique<eng::PrefStore>();
        for (const auto& [key, value] : replay->prefs) {
            if (auto* i = std::get_if<int>(&value)) prefs->setInt(key, *i);
            else prefs->setString(key, std::get<std::string>(value));
        }
        e.setPrefs(std::move(prefs));
        desktop = replay->setting("services") == "desktop";
        offline = replay->setting("offline") == "1";
    } else {
        e.setDevelopmentMode(options.dev);
        // Headless runs are repeatable: the same seed unless one is given.
        seed_ = options.seed ? *options.seed : (options.headless ? 1 : seedFromClock());
        e.setPrefs(std::make_unique<eng::PrefStore>(
            dataDir_, eng::PrefStore::kDefaultSaveDelay,
            options.mainThreadSaves ? eng::PrefStore::Writer::Caller : eng::PrefStore::Writer::Thread));
        recording_ = std::make_unique<RunRecording>(dataDir_, options.mainThreadSaves, !options.record.empty());
    }
    e.random().seed(seed_);
    if (!desktop) {
        e.setServices(std::make_unique<eng::Services>(eng::Services::scripted()));
    } else {
        eng::DesktopServiceOptions so;
        so.offline = offline;
        so.replay = replaying_;
        if (replaying_) so.clipboard = [this](std::string_view) { return replayClipboard_ && replayClipboard_(); };
        e.setServices(std::make_unique<eng::Services>(eng::Services::desktop(so)));
    }
    // The score server's client: not in a replay, which sends nothing.
    const std::string server = config_.scoresServer.empty() && options.scoresFromPage ? "/" : config_.scoresServer;
    if (!replaying_ && !server.empty()) {
        if (server == "/" && !options.mainThreadSaves)
            eng::log().warning("Config: scores.server \"/\" names the page's own origin, which only the browser build has");
        else scores_ = std::make_unique<ScoreClient>(dataDir_, server, eng::HttpTransport::make(), options.mainThreadSaves);
    }
#ifdef __EMSCRIPTEN__
    art::registerGameArt(e.sprites());
#else
    // Nothing reads the pictures before boot(), which waits for them; a window opens meanwhile.
    artMade_ = std::async(std::launch::async, [&sprites = e.sprites()] { art::registerGameArt(sprites); });
#endif
    SceneCatalog::Register(e, config_);
    autoplay_ = options.autoplay && !replaying_;
    GameController::deferRunStarts = true;
    NativeScreensOverlay::BestRunFile = [dir = dataDir_](int mode, bool fast) {
        return mode >= 0 && mode < 5 ? RunRecording::bestRunFile(dir, mode, fast).string() : std::string();
    };
}

GameApp::~GameApp() {
    if (artMade_.valid()) artMade_.wait();
    GameController::deferRunStarts = false;
    if (recording_) recording_->drain();
    scores_.reset();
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
    if (artMade_.valid()) artMade_.get();
    if (recording_) recording_->begin(*this);
    engine_->scenes().load(0, eng::LoadMode::Single);
}

// Before boot the new seed is just stored and applied. Once running, the change is also recorded
// with the current frame count, so that a replay can make it at the same point.
void GameApp::reseed(uint64_t seed) {
    seed_ = seed;
    engine_->random().seed(seed);
    if (booted_) recordCommand("seed " + std::to_string(seed));
}

void GameApp::setScreen(const eng::ScreenShape& shape, bool record) {
    if (shape == engine_->screen()) return;
    engine_->setScreen(shape);
    // What is recorded is what the shape is made from.
    const float made[6] = {shape.windowWidth, shape.windowHeight, shape.insetTop,
                           shape.insetRight,  shape.insetBottom,  shape.insetLeft};
    if (record && recording_) recording_->screen(engine_->frameCount(), made);
}

int GameApp::screenPixelWidth() const {
    return std::clamp(static_cast<int>(std::lround(engine_->screen().windowWidth)), 1, 4096);
}

int GameApp::screenPixelHeight() const {
    return std::clamp(static_cast<int>(std::lround(engine_->screen().windowHeight)), 1, 4096);
}

void GameApp::recordCommand(std::string text) {
    if (recording_) recording_->command(engine_->frameCount(), std::move(text));
}

int GameApp::finishRecording(int code) {
    if (!recording_ || options_.record.empty()) return code;
    eng::Replay replay = recording_->finish(*this);
    std::filesystem::path file = std::filesystem::absolute(options_.record);
    std::string error;
    if (!eng::writeFileAtomically(file.parent_path(), file, replay.toText(), error)) {
        std::fprintf(stderr, "twirqs: cannot write the replay: %s\n", error.c_str());
        if (code == 0) code = 1;
    }
    if (options_.headless) {
        std::fputs((StateDump::build(engine()).dump() + "\n").c_str(), stdout);
        std::fflush(stdout);
    }
    return code;
}

void GameApp::injectAutoplay(eng::FrameInput& in) {
    // The built-in player presses and releases on the next frame, as a quick tap would.
    eng::Vec2 button;
    // Asked before the release is handled, because the release also aims at the button if one is
    // still up.
    const bool onButton = AutoPlayer::ButtonToPress(button);
    // A tap spans two frames: down and held in the first, up in the next. Returning here keeps a
    // new press out of the release frame.
    if (autoplayHeld_) {
        in.pointerUp = true;
        if (onButton) in.pointerPos = button;
        autoplayHeld_ = false;
        return;
    }
    if (onButton) {
        in.pointerDown = true;
        in.pointerHeld = true;
        in.pointerPos = button;
        autoplayHeld_ = true;
        return;
    }
    // Reached when no button needs pressing, so an open panel's button takes precedence over
    // steering the ball.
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
    // Same two-frame tap as injectAutoplay, but with its own flag, so the two do not release each
    // other's press.
    if (autoStartHeld_) {
        in.pointerUp = true;
        autoStartHeld_ = false;
        return;
    }
    GameController* gc = GameController::_instance;
    UIController* ui = UIController::_instance;
    // Either controller may still be null while the first scenes load. A press already present in
    // this frame's input is left as it is.
    if (gc && ui && ui->canStartGame && !gc->isGameStarted && !in.pointerDown) {
        in.pointerDown = in.pointerHeld = true;
        in.pointerPos = {320, 300};
        autoStartHeld_ = true;
    }
}

void GameApp::startPendingRun(uint64_t frame) {
    GameController* gc = GameController::_instance;
    if (!gc || !gc->runStartPending) return;
    gc->runStartPending = false;
    if (!gc->CanStartRun()) return;
    // The daily run plays the day's seed; any other its own, drawn from the session's.
    std::optional<DailySeed::Date> daily = DailyRun::instance ? DailyRun::instance->DayOfNextRun() : std::nullopt;
    uint64_t seed = daily ? DailySeed::forDate(*daily) : RunStart::DrawSeed(*this);
    if (recording_) recording_->runStarting(*this, frame, seed, daily);
    RunStart::Begin(*this, seed, daily);
}

void GameApp::step(eng::FrameInput in) {
    if (!booted_) boot();
    uint64_t frame = engine_->frameCount();
    // A run asked for in the last frame starts on this frame's edge, before anything of it.
    startPendingRun(frame);
    if (autoplay_) injectAutoplay(in);
    // The input as the frame gets it, the built-in player's taps included, is what a replay needs.
    if (recording_) recording_->input(frame, in);
    engine_->frame(in);
    // Once the start-up scene has made way for the main one, what it and the building of the
    // scenes freed goes back to the system.
    if (!trimmed_ && engine_->scenes().isLoaded("MainScene") && !engine_->scenes().isLoaded("StartUp")) {
        trimmed_ = true;
        ReturnFreedMemory();
    }
    if (recording_) recording_->afterFrame(*this, frame);
    if (scores_) scores_->Update(millisecondsSinceStart() / 1000.0);
}

int GameApp::runHeadless(long frames) {
    boot();
    // A negative count runs until the engine is asked to quit; 0 boots the game and runs no frame.
    for (long i = 0; (frames < 0 || i < frames) && !engine_->quitRequested(); ++i) {
        eng::FrameInput in;
        autoStart(in);
        step(in);
        // The time is printed after the first step, so it includes start-up and boot; a run
        // without a frame limit does not print it.
        if (i == 0 && frames >= 0) {
            std::printf("first-frame %.1f\n", millisecondsSinceStart());
        }
    }
    return 0;
}

}  // namespace twq
