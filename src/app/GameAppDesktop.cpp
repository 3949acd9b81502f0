// The desktop's ways to run: a window (SDL) and a screenshot drawn offscreen. The browser build has
// its own (GameAppWeb.cpp) in place of this file.
#include "src/app/GameApp.h"

#include <malloc.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <future>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/backend/FrameLoop.h"
#include "engine/backend/OffscreenRenderer.h"
#include "engine/backend/Window.h"
#include "engine/log/Log.h"
#include "engine/platform/Services.h"
#include "engine/prefs/PrefStore.h"
#include "src/app/RunRecording.h"
#include "src/art/AppIcon.h"
#include "src/game/GameController.h"

namespace twq {

namespace {

// Pixels of the icon the window hands to the desktop (it scales it for task bars and switchers).
constexpr int kWindowIconSize = 128;

double ProcessCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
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
    eng::OffscreenRenderer renderer(screenPixelWidth(), screenPixelHeight(), options_.font);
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

int GameApp::runWindow(const WindowStep& customStep) {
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
    // The icon is drawn beside the first frames and handed to the window once it is ready: the
    // desktop needs it only after the window shows.
    std::future<std::vector<uint8_t>> icon = std::async(
        std::launch::async, [palette = config_.DefaultPalette()] { return art::renderAppIcon(kWindowIconSize, palette); });
    // A replay answers from its recording and leaves the player's clipboard alone.
    if (!replaying_)
        engine_->services().setClipboard([this, &window](std::string_view text) {
            bool copied = window.setClipboardText(std::string(text));
            if (recording_) recording_->clipboard(engine_->frameCount() - 1, copied);
            return copied;
        });
    audioDevice_ = eng::openAudioDevice(engine_->audio(), options_.mute, [](std::string_view line) { eng::log().info(line); });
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
        if (customStep) {
            if (!customStep(input) || engine_->quitRequested()) loop.stop();
            return;
        }
        eng::FrameInput in = input;
        const eng::Vec2 size = window.size();
        setScreen(eng::ScreenShape::of(size.x, size.y));
        autoStart(in);
        step(in);
        window.setScreenNeverSleeps(engine_->screenNeverSleeps());
        ++frames;
        if (options_.frames >= 0 && frames >= options_.frames) loop.stop();
        if (engine_->quitRequested()) loop.stop();
    };
    auto drawFn = [&] {
        eng::DrawList& list = engine_->drawList();
        list.clear();
        engine_->fillDrawList(list);
        window.renderer().present(list);
        if (icon.valid() && icon.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            std::vector<uint8_t> pixels = icon.get();
            window.setIcon(pixels.data(), kWindowIconSize, kWindowIconSize);
        }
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
            std::printf("first-frame %.1f\n", millisecondsSinceStart());
            std::fflush(stdout);
        }
    };
    loop.run(window, stepFn, drawFn);
    engine_->prefs().flush();
    audioDevice_.reset();
    return 0;
}

}  // namespace twq
