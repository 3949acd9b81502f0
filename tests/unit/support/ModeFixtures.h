#pragma once
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/platform/ScriptedNetwork.h"
#include "engine/platform/Services.h"
#include "engine/prefs/PrefStore.h"
#include "src/config/GameConfig.h"
#include "src/game/GameController.h"
#include "src/player/PlayerData.h"

// What the modes' test fixtures share.
namespace mode_fixtures {

// A mode's scene alone, built by Build: its controller (found on "LevelController") and ball, no
// main scene; input taken, the ball moving, no tutorial.
template <class Controller, void (*Build)(eng::Engine&, const GameConfig&)>
struct SceneFixture : ::testing::Test {
    eng::Engine engine;
    GameConfig config = GameConfig::Defaults();
    Controller* lc = nullptr;
    decltype(lc->character.get()) ball = nullptr;

    void SetUp() override {
        eng::log().clear();
        GameController::CAN_TAKE_INPUT = true;
        GameController::BALL_MOVING = true;
        GameController::IS_TUTORIAL_MODE = false;
        Build(engine, config);
        lc = engine.find("LevelController")->template getComponent<Controller>();
        ball = lc->character.get();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame({});
    }
};

// The main scene and mode scenes, booted by the fixture's own boot(); the run's controller is a
// Controller.
template <class Controller>
struct GameFixture : ::testing::Test {
    eng::Engine engine;
    GameConfig config = GameConfig::Defaults();

    void SetUp() override { eng::log().clear(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame({});
    }
    void seconds(double s) { frames(int(s * 60 + 0.5)); }
    GameController& gc() { return *GameController::_instance; }
    PlayerData& pd() { return *PlayerData::instance; }
    Controller& lc() { return *engine.find("LevelController")->template getComponent<Controller>(); }
    auto& ball() { return *lc().character.get(); }
    eng::ScriptedNetwork& network() { return *engine.services().standIns().network; }
};

}  // namespace mode_fixtures
