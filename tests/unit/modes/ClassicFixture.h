#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/platform/ScriptedNetwork.h"
#include "engine/platform/Services.h"
#include "engine/prefs/PrefStore.h"
#include "src/characters/Character0.h"
#include "src/config/GameConfig.h"
#include "src/game/GameController.h"
#include "src/modes/LevelController0.h"
#include "src/player/PlayerData.h"
#include "src/rings/Ring.h"
#include "src/rings/RingPiece.h"
#include "src/scenes/ClassicModeScene.h"
#include "src/scenes/MainScene.h"
#include "src/themes/DayNightController.h"
#include "tests/unit/support/ModeFixtures.h"
#include "tests/unit/support/ModePlaceholderScene.h"

namespace classic {

inline const eng::Color A{1, 0, 0, 1}, B{0, 1, 0, 1}, C{0, 0, 1, 1}, D{1, 1, 0, 1}, E{0, 1, 1, 1}, F{1, 0, 1, 1};

// The classic mode scene alone: its controller, ball and ring templates, no main scene.
struct SceneFixture : mode_fixtures::SceneFixture<LevelController0, buildClassicModeScene> {
    // A ring copied from the template of `slots` pieces (0: the rainbow ring), not yet started.
    Ring& makeRing(int slots) {
        const eng::ObjectRef& t = slots == 4   ? lc->ringTemplate_4
                                  : slots == 5 ? lc->ringTemplate_5
                                  : slots == 6 ? lc->ringTemplate_6
                                               : lc->ringTemplate_rainbow;
        return *engine.instantiate(*t.get())->getComponent<Ring>();
    }
    static std::vector<eng::Color> pieceColors(const Ring& r) {
        std::vector<eng::Color> out;
        for (auto* p : r.GetPieces()) out.push_back(p->color);
        return out;
    }
};

// The main scene with the real classic mode scene as mode 0, booted into the main menu.
struct GameFixture : mode_fixtures::GameFixture<LevelController0> {
    void boot(bool fast = false) {
        engine.prefs().setInt("keyIsFirstTimeLaunch", 1);
        engine.prefs().setInt("isFastMode", fast ? 1 : 0);
        auto& s = engine.scenes();
        s.add({1, "MainScene", [this](eng::Engine& e) { buildMainScene(e, config); }});
        s.add({2, GameController::ModeSceneName(0), [this](eng::Engine& e) { buildClassicModeScene(e, config); }});
        for (int m = 1; m < 5; ++m)
            s.add({2 + m, GameController::ModeSceneName(m), [m](eng::Engine& e) { buildModePlaceholderScene(e, m); }});
        s.load(1, eng::LoadMode::Single);
        frames(4);
        if (DayNightController::_instance) DayNightController::_instance->IsLerping = false;
    }
};

}  // namespace classic
