// The whole game, headless: runs of one mode (classic, tik-tok, inverse, escape, or mode 4, whose
// scene plays as a classic one) driven by the built-in player for ten minutes of game time,
// restarted from the menu whenever they end. Reports frames simulated per second, the median and
// 99th-percentile CPU time of a frame, and heap allocations per frame outside frames in which
// rings are created or a run starts or ends ("quiet"), and outside those that also score
// ("steady"); and per frame the casts of searches by type, the hierarchy walks and the searches
// by name (engine/core/FrameCounters.h).
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/AllocCounter.h"
#include "engine/core/FrameCounters.h"
#include "engine/prefs/PrefStore.h"
#include "src/app/GameApp.h"
#include "src/game/GameController.h"
#include "src/play/LevelBase.h"
#include "src/player/PlayerData.h"
#include "src/rings/RingBase.h"
#include "src/ui/UIController.h"

namespace {

double threadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

void BM_AutoplayTenMinutes(benchmark::State& state) {
    const long frames = long(state.range(0)) * 60;
    const int mode = int(state.range(1));
    // Argument 3: "Shapes on colours" off (0) or on (1), a mark on every piece and the ball.
    const int colorShapes = int(state.range(2));
    for (auto _ : state) {
        twq::AppOptions o;
        o.headless = true;
        o.freshData = true;
        o.seed = 11;
        o.dataDir = (std::filesystem::temp_directory_path() / "twirqs-bench-game").string();
        // The app goes before its data folder does: its writer thread may still be saving.
        auto app = std::make_unique<twq::GameApp>(o);
        app->engine().prefs().setInt("KEY_ColorShapes", colorShapes);
        // A returning player: a first launch would play the tutorial and then a classic run that the
        // built-in player never loses, so the chosen mode would never come.
        app->engine().prefs().setInt("keyIsFirstTimeLaunch", 1);
        app->boot();
        app->setAutoplay(true);
        std::vector<double> cpu;
        cpu.reserve(size_t(frames));
        uint64_t quietAllocs = 0, quietFrames = 0, steadyAllocs = 0, steadyFrames = 0, runs = 0, bestScore = 0;
        int lastScore = 0;
        uint64_t lastNewest = 0;  // handle of the newest ring: when it changes, a ring was made
        int tapStage = 0;         // 1: press on the next frame, 2: release on the next frame
        const eng::FrameCounters counted0 = eng::frameCounters();
        double wall0 = threadSeconds();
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
            GameController* gc = GameController::_instance;
            bool wasPlaying = gc && gc->isGameStarted;
            uint64_t a0 = eng_bench::threadAllocCount();
            double t0 = threadSeconds();
            app->step(in);
            double t1 = threadSeconds();
            uint64_t a1 = eng_bench::threadAllocCount();
            cpu.push_back(t1 - t0);
            gc = GameController::_instance;
            LevelBase* level = gc ? gc->levelController.get() : nullptr;
            uint64_t newest = 0;
            if (level) {
                auto rings = level->GetRings();
                if (!rings.empty() && rings.back()) newest = rings.back()->ref().packed();
            }
            bool playing = gc && gc->isGameStarted;
            if (playing && wasPlaying && newest == lastNewest && gc->CurrentGameState == GameController::CurrentState::Playing) {
                quietAllocs += a1 - a0;
                ++quietFrames;
                // Frames that score format texts and report achievements; the others should not allocate.
                int score = PlayerData::instance ? PlayerData::instance->currentScore : 0;
                if (score == lastScore) {
                    steadyAllocs += a1 - a0;
                    ++steadyFrames;
                }
            }
            lastScore = PlayerData::instance ? PlayerData::instance->currentScore : 0;
            lastNewest = newest;
            // The mode is chosen from the menu before the first run, as a player would.
            if (gc && gc->currentGameModeIndex != mode && !playing && UIController::_instance &&
                UIController::_instance->canStartGame) {
                gc->LoadGameMode(mode);
                continue;
            }
            if (!playing && tapStage == 0 && gc && gc->levelController && UIController::_instance &&
                UIController::_instance->canStartGame) {
                tapStage = 1;
                ++runs;
            }
            if (PlayerData::instance) bestScore = std::max<uint64_t>(bestScore, uint64_t(PlayerData::instance->highScore));
        }
        double total = threadSeconds() - wall0;
        const eng::FrameCounters& counted = eng::frameCounters();
        state.counters["casts/frame"] = double(counted.casts - counted0.casts) / double(frames);
        state.counters["walks/frame"] = double(counted.hierarchyWalks - counted0.hierarchyWalks) / double(frames);
        state.counters["name_searches/frame"] = double(counted.nameSearches - counted0.nameSearches) / double(frames);
        std::sort(cpu.begin(), cpu.end());
        state.counters["frames/s"] = double(frames) / total;
        state.counters["median_us"] = cpu[cpu.size() / 2] * 1e6;
        state.counters["p99_us"] = cpu[size_t(double(cpu.size()) * 0.99)] * 1e6;
        state.counters["allocs/quiet_frame"] = quietFrames ? double(quietAllocs) / double(quietFrames) : 0;
        state.counters["quiet_frames"] = double(quietFrames);
        state.counters["allocs/steady_frame"] = steadyFrames ? double(steadyAllocs) / double(steadyFrames) : 0;
        state.counters["runs"] = double(runs);
        state.counters["best"] = double(bestScore);
        app.reset();
        std::filesystem::remove_all(o.dataDir);
    }
}
// Arguments: seconds of game time, the mode, and "Shapes on colours".
BENCHMARK(BM_AutoplayTenMinutes)
    ->ArgNames({"seconds", "mode", "shapes"})
    ->Args({600, 0, 0})
    ->Args({600, 0, 1})
    ->Args({600, 1, 0})
    ->Args({600, 2, 0})
    ->Args({600, 3, 0})
    ->Args({600, 4, 0})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

namespace {

// The main menu left alone: CPU time and the game thread's heap allocations per frame, with the
// frame's draw list filled as a window would (argument 1) or not (0).
void BM_MenuIdleFrame(benchmark::State& state) {
    const bool draw = state.range(0) != 0;
    twq::AppOptions o;
    o.headless = true;
    o.freshData = true;
    o.seed = 5;
    o.dataDir = (std::filesystem::temp_directory_path() / "twirqs-bench-menu").string();
    // The app goes before its data folder does: its writer thread may still be saving.
    auto owned = std::make_unique<twq::GameApp>(o);
    twq::GameApp& app = *owned;
    app.boot();
    for (int i = 0; i < 60 * 10; ++i) app.step({});
    uint64_t allocs = 0, frames = 0;
    for (auto _ : state) {
        uint64_t a0 = eng_bench::threadAllocCount();
        app.step({});
        if (draw) {
            eng::DrawList& list = app.engine().drawList();
            list.clear();
            app.engine().fillDrawList(list);
        }
        allocs += eng_bench::threadAllocCount() - a0;
        ++frames;
    }
    state.counters["allocs/frame"] = double(allocs) / double(frames ? frames : 1);
    owned.reset();
    std::filesystem::remove_all(o.dataDir);
}
BENCHMARK(BM_MenuIdleFrame)->Arg(0)->Arg(1);

}  // namespace
