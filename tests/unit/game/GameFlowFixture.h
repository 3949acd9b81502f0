#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/platform/ScriptedGameServices.h"
#include "engine/platform/ScriptedNetwork.h"
#include "engine/platform/ScriptedNotifications.h"
#include "engine/platform/Services.h"
#include "engine/prefs/PrefStore.h"
#include "src/config/GameConfig.h"
#include "src/game/GameController.h"
#include "src/play/LevelBase.h"
#include "src/player/PlayerData.h"
#include "src/rewards/NotificationController.h"
#include "src/scenes/MainScene.h"
#include "src/services/AchievementController.h"
#include "src/themes/DayNightController.h"
#include "src/ui/UIController.h"
#include "tests/unit/support/ModePlaceholderScene.h"

// A mode controller that records what the game controller tells it.
class RecordingMode : public LevelOf<RecordingMode> {
public:
    std::vector<std::string> got;

    const char* typeName() const override { return "RecordingMode"; }
    void GameStart() override { got.push_back("GameStart"); }
    void UpdateScore(int, eng::Color) override {}
    void GameEnd() override {}
    void CharCollision(RingPiece&, eng::Color) override {}
    void UpdateCharSprite(std::string n) override { got.push_back("UpdateCharSprite:" + n); }
    void Reset() override { got.push_back("Reset"); }
    void UpdateCharColor() override {}
    void CleanUp() override { got.push_back("CleanUp"); }
    void SpeedIncreaser() override { got.push_back("SpeedIncreaser"); }
    void SpeedReset() override { got.push_back("SpeedReset"); }
    void ResumeGame() override { got.push_back("ResumeGame"); }
    void ChangeBallColor() override { got.push_back("ChangeBallColor"); }
    void ResetToContinue() override { got.push_back("ResetToContinue"); }
    int count(const std::string& s) const { return int(std::count(got.begin(), got.end(), s)); }
};

// The main scene with empty mode scenes: nothing binds by itself, a test binds a RecordingMode.
struct GameFlowFixture : ::testing::Test {
    eng::Engine engine;
    GameConfig config = GameConfig::Defaults();

    void SetUp() override {
        eng::log().clear();
        // A returning player, whose tutorial is done; the tutorial's own tests store 0.
        engine.prefs().setInt("keyIsFirstTimeLaunch", 1);
        GameController::IS_TUTORIAL_START_USING_BTN = false;
        // The modes' rule cards were seen; their own tests show them.
        for (const char* seen : {"RuleCardSeen_tiktok", "RuleCardSeen_inverse", "RuleCardSeen_escape"})
            engine.prefs().setInt(seen, 1);
    }

    void registerScenesOn(eng::Engine& e) {
        auto& s = e.scenes();
        s.add({1, "MainScene", [this](eng::Engine& en) { buildMainScene(en, config); }});
        for (int m = 0; m < 5; ++m)
            s.add({2 + m, GameController::ModeSceneName(m), [m](eng::Engine& en) { buildModePlaceholderScene(en, m); }});
    }
    void registerScenes() { registerScenesOn(engine); }
    // Loads the main scene and runs until the controllers have started and the mode scene is in.
    void boot(int framesAfter = 3) {
        registerScenes();
        engine.scenes().load(1, eng::LoadMode::Single);
        frames(framesAfter);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame({});
    }
    void seconds(double s) { frames(int(s * 60 + 0.5)); }

    GameController& gc() { return *GameController::_instance; }
    UIController& ui() { return *UIController::_instance; }
    AchievementController& achievements() { return *AchievementController::_instance; }
    PlayerData& pd() { return *PlayerData::instance; }

    // Puts a recording mode controller on the loaded mode scene's "LevelController" and binds it.
    RecordingMode& bindRecorder() {
        eng::GameObject* obj = engine.find("LevelController");
        if (!obj) obj = &engine.createObject("LevelController");
        auto& r = obj->addComponent<RecordingMode>();
        gc().levelController = &r;
        return r;
    }
    // Ends the day/night blend that start-up begins.
    void settleDayNight() {
        if (DayNightController::_instance) DayNightController::_instance->IsLerping = false;
    }
    int reports(const std::string& op) const {
        int n = 0;
        for (auto& r : AchievementController::_instance->reports) n += r.op == op;
        return n;
    }
    eng::ScriptedNetwork& network() { return *engine.services().standIns().network; }
    eng::ScriptedGameServices& gameServices() { return *engine.services().standIns().gameServices; }
};
