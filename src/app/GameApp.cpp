#include "src/app/GameApp.h"

#include <malloc.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"
#include "engine/backend/FrameLoop.h"
#include "engine/backend/OffscreenRenderer.h"
#include "engine/backend/Window.h"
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

double ProcessCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// Making the sounds takes several large float buffers for a moment; the allocator keeps what they
// freed unless asked to give it back, and it is never needed again.
void ReturnFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

// Resident memory now and at its peak, in megabytes.
void ResidentMb(double& now, double& peak) {
    now = peak = 0;
    std::ifstream status("/proc/self/status");
    std::string key;
    double kb = 0;
    while (status >> key) {
        if (key == "VmRSS:" && status >> kb) now = kb / 1024;
        else if (key == "VmHWM:" && status >> kb) peak = kb / 1024;
    }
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
    e.setPrefs(std::make_unique<eng::PrefStore>(dataDir_));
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
            double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g_processStart).count();
            std::printf("first-frame %.1f\n", ms);
        }
    }
    return 0;
}

int GameApp::runScreenshot(const std::string& path, double atSeconds) {
    boot();
    while (engine_->time() + 1e-9 < atSeconds && !engine_->quitRequested()) {
        eng::FrameInput in;
        autoStart(in);
        step(in);
    }
    std::string error;
    if (!stepAndShoot({}, path, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}

bool GameApp::stepAndShoot(eng::FrameInput in, const std::string& path, std::string& error) {
    eng::OffscreenRenderer renderer(640, 960, options_.font);
    if (!renderer.ok()) {
        error = "cannot draw offscreen: " + renderer.error();
        return false;
    }
    engine_->setRenderer(&renderer);
    step(in);
    engine_->setRenderer(nullptr);
    if (!renderer.savePng(path)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

int GameApp::runWindow() {
    eng::Window window;
    eng::WindowOptions wo;
    wo.width = options_.windowWidth;
    wo.height = options_.windowHeight;
    wo.fullscreen = options_.fullscreen;
    wo.vsync = options_.vsync;
    wo.fontPath = options_.font;
    if (!window.open(wo)) {
        std::fprintf(stderr, "cannot open a window: %s\n", window.error().c_str());
        return 1;
    }
    engine_->services().setClipboard(
        [&window](std::string_view text) { return window.setClipboardText(std::string(text)); });
    audioDevice_ = eng::openAudioDevice(engine_->audio(), options_.mute,
                                        [](std::string_view line) { eng::log().info(line); });
    engine_->setRenderer(nullptr);  // the loop draws once per image, not once per step
    boot();

    eng::FrameLoop loop;
    long frames = 0;
    bool first = true;
    // --measure: from the first image drawn in a run, the process's CPU time over that many
    // images, and its resident memory at the end (tools/measure-window.sh sets it beside a bare
    // window's).
    long measured = -1;
    double cpuAtStart = 0;
    auto stepFn = [&](const eng::FrameInput& input) {
        eng::FrameInput in = input;
        autoStart(in);
        step(in);
        ++frames;
        if (options_.frames >= 0 && frames >= options_.frames) loop.stop();
        if (engine_->quitRequested()) loop.stop();
    };
    auto drawFn = [&] {
        eng::DrawList& list = engine_->drawList();
        list.clear();
        engine_->fillDrawList(list);
        window.renderer().present(list);
        if (options_.measureFrames > 0) {
            auto* gc = GameController::_instance;
            if (measured < 0 && gc && gc->isGameStarted) {
                measured = 0;
                cpuAtStart = ProcessCpuSeconds();
            } else if (measured >= 0 && ++measured >= options_.measureFrames) {
                double cpu = ProcessCpuSeconds() - cpuAtStart, rss = 0, peak = 0;
                ResidentMb(rss, peak);
                std::printf("renderer %s\nmeasured-frames %ld\ncpu-seconds %.3f\nrss-mb %.1f\npeak-rss-mb %.1f\n",
                            window.rendererName().c_str(), measured, cpu, rss, peak);
#ifdef __GLIBC__
                struct mallinfo2 mi = mallinfo2();
                std::printf("heap-in-use-mb %.1f\nheap-free-mb %.1f\nmmapped-mb %.1f\n", mi.uordblks / 1048576.0,
                            mi.fordblks / 1048576.0, mi.hblkhd / 1048576.0);
#endif
                std::fflush(stdout);
                loop.stop();
            }
        }
        if (first && options_.frames >= 0) {
            first = false;
            double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g_processStart).count();
            std::printf("first-frame %.1f\n", ms);
            std::fflush(stdout);
        }
    };
    loop.run(window, stepFn, drawFn);
    engine_->prefs().flush();
    audioDevice_.reset();
    return 0;
}

}  // namespace twq
