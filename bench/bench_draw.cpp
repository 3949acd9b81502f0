// What drawing costs a renderer that fills pixels: for the idle main menu and for a classic run
// driven by the built-in player, the triangles of a frame and the pixels it fills over the
// window's pixel count (overdraw: 1 is every pixel once), counted from the frame's draw list as
// the painter draws it into a 540 by 810 window. Also the memory the sounds' samples take.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/backend/DrawStats.h"
#include "engine/prefs/PrefStore.h"
#include "src/app/GameApp.h"
#include "src/game/GameController.h"
#include "src/sounds/SoundBank.h"
#include "src/ui/UIController.h"

namespace {

constexpr int kWidth = 540, kHeight = 810;

struct Sums {
    double overdraw = 0, triangles = 0, calls = 0, maxOverdraw = 0;
    long frames = 0;
    void add(const eng::DrawStats& s) {
        overdraw += s.overdraw();
        maxOverdraw = std::max(maxOverdraw, s.overdraw());
        triangles += double(s.triangles);
        calls += double(s.drawCalls);
        ++frames;
    }
    void report(benchmark::State& state, const char* what) const {
        double n = frames ? double(frames) : 1;
        state.counters[std::string(what) + "_overdraw"] = overdraw / n;
        state.counters[std::string(what) + "_overdraw_max"] = maxOverdraw;
        state.counters[std::string(what) + "_triangles"] = triangles / n;
        state.counters[std::string(what) + "_draw_calls"] = calls / n;
    }
};

eng::DrawStats drawn(twq::GameApp& app) {
    eng::DrawList& list = app.engine().drawList();
    list.clear();
    app.engine().fillDrawList(list);
    return eng::DrawStats::measure(list, kWidth, kHeight);
}

void BM_DrawnFrameCost(benchmark::State& state) {
    std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "twirqs-bench-draw";
    for (auto _ : state) {
        twq::AppOptions o;
        o.headless = true;
        o.freshData = true;
        o.seed = 11;
        o.dataDir = dataDir.string();
        Sums menu, run;
        {
            twq::GameApp app(o);
            // The menu of a returning player, left alone.
            app.engine().prefs().setInt("keyIsFirstTimeLaunch", 1);
            app.boot();
            for (int i = 0; i < 60 * 8; ++i) {
                app.step({});
                if (i >= 60 * 6) menu.add(drawn(app));
            }
            // A run: tap, then the built-in player steers; frames of play only.
            app.setAutoplay(true);
            eng::FrameInput tap;
            tap.pointerDown = tap.pointerHeld = true;
            tap.pointerPos = {320, 300};
            app.step(tap);
            eng::FrameInput up;
            up.pointerUp = true;
            app.step(up);
            for (int i = 0; i < 60 * 60; ++i) {
                app.step({});
                auto* gc = GameController::_instance;
                if (gc && gc->isGameStarted && gc->CurrentGameState == GameController::CurrentState::Playing) run.add(drawn(app));
                else if (UIController::_instance && UIController::_instance->canStartGame) {
                    app.step(tap);
                    app.step(up);
                }
            }
        }
        menu.report(state, "menu");
        run.report(state, "run");
        state.counters["run_frames"] = double(run.frames);
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    SoundBank bank;
    size_t bytes = 0;
    for (const eng::AudioClip& c : bank.clips()) bytes += c.samples.size() * sizeof(c.samples[0]);
    state.counters["sound_MB"] = double(bytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_DrawnFrameCost)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
