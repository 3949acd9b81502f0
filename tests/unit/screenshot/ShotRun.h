#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/backend/OffscreenRenderer.h"
#include "engine/prefs/PrefStore.h"
#include "src/access/AccessSettings.h"
#include "src/app/GameApp.h"
#include "src/game/GameController.h"
#include "src/play/LevelBase.h"

namespace shot {

// The whole game, headless, with stored settings given before it boots: runs to the menu, starts
// a run and lets frames be drawn offscreen as a player would see them.
class ShotRun {
public:
    explicit ShotRun(std::vector<std::pair<std::string, int>> prefs, uint64_t seed = 3) {
        options_.headless = true;
        options_.freshData = true;
        options_.dataDir = (std::filesystem::temp_directory_path() /
                            ("twirqs-shotrun-" + std::to_string(::getpid()) + "-" + std::to_string(++serial())))
                               .string();
        options_.seed = seed;
        app_ = std::make_unique<twq::GameApp>(options_);
        // A returning player (the tutorial done) unless the prefs say otherwise.
        app_->engine().prefs().setInt("keyIsFirstTimeLaunch", 1);
        for (auto& [key, value] : prefs) app_->engine().prefs().setInt(key, value);
        app_->boot();
    }
    ~ShotRun() {
        app_.reset();
        // The switches are the game's statics: the next test starts with them off.
        AccessSettings::colorShapes = false;
        AccessSettings::reduceMotion = false;
        std::error_code ec;
        std::filesystem::remove_all(options_.dataDir, ec);
    }

    twq::GameApp& app() { return *app_; }
    eng::Engine& engine() { return app_->engine(); }
    LevelBase* level() const { return GameController::_instance ? GameController::_instance->levelController.get() : nullptr; }

    void frames(int n) {
        for (int i = 0; i < n; ++i) app_->step({});
    }
    // Frame by frame until done() holds; false when it did not within maxFrames.
    bool until(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            app_->step({});
        }
        return done();
    }
    // Through start-up and the menu, then a tap that starts a run.
    void startRun() {
        frames(60 * 5);
        eng::FrameInput tap;
        tap.pointerDown = tap.pointerHeld = true;
        tap.pointerPos = {320, 300};
        app_->step(tap);
        eng::FrameInput up;
        up.pointerUp = true;
        app_->step(up);
    }
    // One frame drawn into `into`.
    void drawnFrame(eng::OffscreenRenderer& into) {
        engine().setRenderer(&into);
        app_->step({});
        engine().setRenderer(nullptr);
    }

private:
    static int& serial() {
        static int n = 0;
        return n;
    }
    twq::AppOptions options_;
    std::unique_ptr<twq::GameApp> app_;
};

// Grey level of a pixel, 0 to 1, with the usual weights of the eye.
inline float greyLevel(const eng::OffscreenRenderer::Pixel& p) { return (0.299f * p.r + 0.587f * p.g + 0.114f * p.b) / 255.0f; }

}  // namespace shot
