#pragma once
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/platform/ScriptedNetwork.h"
#include "engine/platform/Services.h"
#include "engine/prefs/PrefStore.h"
#include "src/characters/Character3.h"
#include "src/config/GameConfig.h"
#include "src/game/GameController.h"
#include "src/modes/LevelController3.h"
#include "src/play/ModeCatalog.h"
#include "src/player/PlayerData.h"
#include "src/rings/Ring3.h"
#include "src/scenes/EscapeModeScene.h"
#include "src/scenes/MainScene.h"
#include "src/themes/DayNightController.h"
#include "tests/unit/support/ModeFixtures.h"

namespace escape {

inline const eng::Color A{1, 0, 0, 1}, B{0, 1, 0, 1}, C{0, 0, 1, 1};

// Where a shape must stand so that its band lies over the ball (which starts at 180 degrees, 1.5
// from the centre): the scale, and the rotation that brings a wall or an opening of kind 0 there.
inline constexpr float kOverBallScale = 0.35f;
inline constexpr float kWallAtBall = 0;      // kind 0's wall runs from 125 to 415 degrees
inline constexpr float kOpeningAtBall = 90;  // kind 0's opening, 55 to 125, turned to 145 to 215

// The escape scene alone: its controller, ball and shape templates, no main scene.
struct SceneFixture : mode_fixtures::SceneFixture<LevelController3, buildEscapeModeScene> {
    void SetUp() override {
        mode_fixtures::SceneFixture<LevelController3, buildEscapeModeScene>::SetUp();
        lc->colorPaletteNew = {A, B, C};
    }
    // A shape of kind 0 spawned now, placed at `scale` and `rotation`.
    Ring3& kind0At(float scale, float rotation) { return Kind0At(*lc, scale, rotation); }
    static Ring3& Kind0At(LevelController3& lc, float scale, float rotation) {
        const int kinds = lc.totalShapes;
        lc.totalShapes = 1;  // one kind: kind 0 is taken
        lc.SpawnRing();
        lc.totalShapes = kinds;
        Ring3& s = *lc.ringsList.back();
        s.transform().localScale = {scale, scale, scale};
        s.transform().localRotation = rotation;
        return s;
    }
};

// The main scene with every mode scene the game has, booted into the main menu and switched to
// the escape mode.
struct GameFixture : mode_fixtures::GameFixture<LevelController3> {
    void boot(bool fast = false) {
        engine.prefs().setInt("keyIsFirstTimeLaunch", 1);
        engine.prefs().setInt("isFastMode", fast ? 1 : 0);
        // The modes' rule cards were seen; their own tests show them.
        for (const char* seen : {"RuleCardSeen_tiktok", "RuleCardSeen_inverse", "RuleCardSeen_escape"})
            engine.prefs().setInt(seen, 1);
        auto& s = engine.scenes();
        s.add({1, "MainScene", [this](eng::Engine& e) { buildMainScene(e, config); }});
        for (int m = 0; m < ModeCatalog::Count(); ++m)
            s.add({2 + m, ModeCatalog::SceneName(m), [this, m](eng::Engine& e) { ModeCatalog::BuildScene(e, config, m); }});
        s.load(1, eng::LoadMode::Single);
        frames(4);
        if (DayNightController::_instance) DayNightController::_instance->IsLerping = false;
        gc().LoadGameMode(3);
        for (int i = 0; i < 10 && !escapeBound(); ++i) frames(1);
        ASSERT_TRUE(escapeBound());
    }
    bool escapeBound() {
        auto* o = engine.find("LevelController");
        return o && o->getComponent<LevelController3>() && gc().levelController.get() == o->getComponent<LevelController3>();
    }
};

}  // namespace escape
