#include "src/scenes/SceneCatalog.h"

#include <memory>

#include "engine/core/Engine.h"
#include "src/game/GameConfig.h"
#include "src/game/GameController.h"
#include "src/scenes/ClassicModeScene.h"
#include "src/scenes/MainScene.h"
#include "src/scenes/ModePlaceholderScene.h"
#include "src/scenes/StartUpScene.h"

void SceneCatalog::Register(eng::Engine& engine, const GameConfig& config) {
    auto cfg = std::make_shared<const GameConfig>(config);
    auto& scenes = engine.scenes();
    scenes.add({kStartUp, "StartUp", [](eng::Engine& e) { buildStartUpScene(e); }});
    scenes.add({kMainScene, "MainScene", [cfg](eng::Engine& e) { buildMainScene(e, *cfg); }});
    scenes.add({kFirstModeScene, GameController::ModeSceneName(0),
                [cfg](eng::Engine& e) { buildClassicModeScene(e, *cfg); }});
    // Modes 1 to 4 come with later work: their scenes hold only the "LevelController" object.
    for (int mode = 1; mode < kModeCount; ++mode)
        scenes.add({kFirstModeScene + mode, GameController::ModeSceneName(mode),
                    [mode](eng::Engine& e) { buildModePlaceholderScene(e, mode); }});
}
