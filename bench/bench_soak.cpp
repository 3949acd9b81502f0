// A long session, headless: the built-in player plays runs of one mode for hours of game time
// (each run about a minute and a half of play, then the player lets go and the run ends), back
// to the menu and on. Reports, after the first hour and at the end, the heap in use, the resident
// memory and the events the run recordings hold: a recording keeps only the run in play, so none
// of them grows with the session.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/prefs/PrefStore.h"
#include "src/app/GameApp.h"
#include "src/app/RunRecording.h"
#include "src/game/GameController.h"
#include "src/ui/UIController.h"

namespace {

double residentMb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    double kb = 0;
    while (status >> key)
        if (key == "VmRSS:" && status >> kb) return kb / 1024;
    return 0;
}

double heapMb() {
#ifdef __GLIBC__
    struct mallinfo2 mi = mallinfo2();
    return double(mi.uordblks) / 1048576.0;
#else
    return 0;
#endif
}

void BM_SessionSoak(benchmark::State& state) {
    const long hourFrames = 60L * 60 * 60;
    const long frames = long(state.range(0)) * hourFrames;
    const int mode = int(state.range(1));
    constexpr long kPlayFrames = 90 * 60;
    for (auto _ : state) {
        twq::AppOptions o;
        o.headless = true;
        o.freshData = true;
        o.seed = 21;
        o.dataDir = (std::filesystem::temp_directory_path() / "twirqs-bench-soak").string();
        auto app = std::make_unique<twq::GameApp>(o);
        app->engine().prefs().setInt("keyIsFirstTimeLaunch", 1);
        app->engine().prefs().setInt("TryFastMenuShown", 1);
        app->boot();
        long runs = 0, playing = 0;
        int tapStage = 0;
        double heap1 = 0, rss1 = 0, events1 = 0;
        for (long f = 0; f < frames; ++f) {
            eng::FrameInput in;
            in.pointerPos = {320, 300};
            if (tapStage == 1) {
                in.pointerDown = in.pointerHeld = true;
                tapStage = 2;
            } else if (tapStage == 2) {
                in.pointerUp = true;
                tapStage = 0;
            }
            app->step(in);
            GameController* gc = GameController::_instance;
            UIController* ui = UIController::_instance;
            bool started = gc && gc->isGameStarted;
            playing = started ? playing + 1 : 0;
            app->setAutoplay(started && playing < kPlayFrames);
            if (gc && ui && ui->canStartGame && !started && tapStage == 0) {
                if (gc->currentGameModeIndex != mode) {
                    gc->LoadGameMode(mode);
                } else if (gc->levelControllerBound()) {
                    tapStage = 1;
                    ++runs;
                }
            }
            if (f + 1 == hourFrames) {
                heap1 = heapMb();
                rss1 = residentMb();
                events1 = double(app->recording()->eventsHeld());
            }
        }
        state.counters["runs"] = double(runs);
        state.counters["heap_mb_1h"] = heap1;
        state.counters["heap_mb_end"] = heapMb();
        state.counters["rss_mb_1h"] = rss1;
        state.counters["rss_mb_end"] = residentMb();
        state.counters["events_1h"] = events1;
        state.counters["events_end"] = double(app->recording()->eventsHeld());
        std::printf(
            "soak mode %d, %ld h: %ld runs; heap %.1f MB after 1 h, %.1f MB at the end; resident %.1f / %.1f MB; "
            "events held %.0f / %zu\n",
            mode, long(state.range(0)), runs, heap1, heapMb(), rss1, residentMb(), events1, app->recording()->eventsHeld());
        app.reset();
        std::filesystem::remove_all(o.dataDir);
    }
}
// Arguments: hours of game time and the mode.
BENCHMARK(BM_SessionSoak)
    ->ArgNames({"hours", "mode"})
    ->Args({3, 0})
    ->Args({3, 1})
    ->Args({3, 2})
    ->Args({3, 3})
    ->Args({3, 4})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
