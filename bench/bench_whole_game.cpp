// The whole game as a player goes through it, headless: the menu left alone, the carousel turned
// both ways, a classic run played by the built-in player and then left to die, the game over and
// back to the menu, three times. Per frame: the median and 99th-percentile CPU time, heap
// allocations, and the costs that must stay off the per-frame path (casts in searches by type,
// hierarchy walks, searches of every object by name), so a change that brings them back shows.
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
#include "src/ui/UIController.h"

namespace {

double threadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

struct Totals {
    uint64_t frames = 0, allocs = 0, casts = 0, walks = 0, searches = 0;
    uint64_t maxCasts = 0, maxWalks = 0, maxSearches = 0;
};

class WholeGame {
public:
    explicit WholeGame(twq::GameApp& app) : app_(app) {}

    void frame(eng::FrameInput in) {
        if (in.pointerPos.x == 0 && in.pointerPos.y == 0) in.pointerPos = {320, 300};
        const eng::FrameCounters c0 = eng::frameCounters();
        const uint64_t a0 = eng_bench::threadAllocCount();
        const double t0 = threadSeconds();
        app_.step(in);
        const double t1 = threadSeconds();
        const uint64_t allocs = eng_bench::threadAllocCount() - a0;
        const eng::FrameCounters& c1 = eng::frameCounters();
        cpu.push_back(t1 - t0);
        t.frames++;
        t.allocs += allocs;
        add(t.casts, t.maxCasts, c1.casts - c0.casts);
        add(t.walks, t.maxWalks, c1.hierarchyWalks - c0.hierarchyWalks);
        add(t.searches, t.maxSearches, c1.nameSearches - c0.nameSearches);
    }
    void idle(int n) {
        for (int i = 0; i < n; ++i) frame({});
    }
    // A press at one place and its release at another on the next frame.
    void swipe(eng::Vec2 from, eng::Vec2 to) {
        eng::FrameInput down;
        down.pointerDown = down.pointerHeld = true;
        down.pointerPos = from;
        frame(down);
        eng::FrameInput up;
        up.pointerUp = true;
        up.pointerPos = to;
        frame(up);
    }
    void tap() { swipe({320, 300}, {320, 300}); }
    // Frames until the condition holds, at most n.
    template <class F>
    bool until(F&& f, int n) {
        for (int i = 0; i < n; ++i) {
            if (f()) return true;
            frame({});
        }
        return f();
    }

    std::vector<double> cpu;
    Totals t;

private:
    static void add(uint64_t& sum, uint64_t& most, uint64_t n) {
        sum += n;
        most = std::max(most, n);
    }
    twq::GameApp& app_;
};

bool canStart() { return UIController::_instance && UIController::_instance->canStartGame; }
bool playing() { return GameController::_instance && GameController::_instance->isGameStarted; }

void BM_WholeGame(benchmark::State& state) {
    for (auto _ : state) {
        twq::AppOptions o;
        o.headless = true;
        o.freshData = true;
        o.seed = 7;
        o.dataDir = (std::filesystem::temp_directory_path() / "twirqs-bench-whole").string();
        auto app = std::make_unique<twq::GameApp>(o);
        app->engine().prefs().setInt("keyIsFirstTimeLaunch", 1);
        app->engine().prefs().setInt("currency", 1000);
        app->boot();
        WholeGame g(*app);
        g.cpu.reserve(60 * 60 * 6);
        int runs = 0;
        for (int cycle = 0; cycle < 3; ++cycle) {
            if (!g.until(canStart, 60 * 10)) break;
            g.idle(180);
            // Two cards to the left and back.
            for (int i = 0; i < 2; ++i) {
                g.swipe({500, 600}, {150, 600});
                g.idle(45);
            }
            for (int i = 0; i < 2; ++i) {
                g.swipe({150, 600}, {500, 600});
                g.idle(45);
            }
            g.tap();
            if (!g.until(playing, 60 * 2)) break;
            ++runs;
            app->setAutoplay(true);
            g.idle(60 * 40);
            app->setAutoplay(false);
            // Left alone the ball meets a wrong colour; the game over leads back to the menu.
            g.until([] { return !playing(); }, 60 * 60);
            g.until(canStart, 60 * 10);
        }
        std::vector<double>& cpu = g.cpu;
        std::sort(cpu.begin(), cpu.end());
        const double frames = double(g.t.frames ? g.t.frames : 1);
        state.counters["frames"] = double(g.t.frames);
        state.counters["runs"] = runs;
        state.counters["median_us"] = cpu.empty() ? 0 : cpu[cpu.size() / 2] * 1e6;
        state.counters["p99_us"] = cpu.empty() ? 0 : cpu[size_t(double(cpu.size()) * 0.99)] * 1e6;
        state.counters["allocs/frame"] = double(g.t.allocs) / frames;
        state.counters["casts/frame"] = double(g.t.casts) / frames;
        state.counters["casts_max"] = double(g.t.maxCasts);
        state.counters["walks/frame"] = double(g.t.walks) / frames;
        state.counters["walks_max"] = double(g.t.maxWalks);
        state.counters["name_searches/frame"] = double(g.t.searches) / frames;
        app.reset();
        std::filesystem::remove_all(o.dataDir);
    }
}
BENCHMARK(BM_WholeGame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
