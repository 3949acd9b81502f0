/*
 * Fills the engine's scene list in build-index order: the two fixed scenes, then one per mode, so
 * mode 1 lands at 2 + 1 = 3. Only builders are stored here.
 */
#include "src/scenes/SceneCatalog.h"

#include <memory>

#include "engine/core/Engine.h"
#include "src/config/GameConfig.h"
#include "src/play/ModeCatalog.h"
#include "src/scenes/MainScene.h"
#include "src/scenes/StartUpScene.h"

void SceneCatalog::Register(eng::Engine& engine, const GameConfig& config) {
    // The builders share this copy, so the caller's config may go once Register returns.
    auto cfg = std::make_shared<const GameConfig>(config);
    auto& scenes = engine.scenes();
    scenes.add({kStartUp, "StartUp", [cfg](eng::Engine& e) { buildStartUpScene(e, cfg->DefaultPalette()); }});
    scenes.add({kMainScene, "MainScene", [cfg](eng::Engine& e) { buildMainScene(e, *cfg); }});
    for (int mode = 0; mode < ModeCatalog::Count(); ++mode)
        scenes.add({kFirstModeScene + mode, ModeCatalog::SceneName(mode),
                    [cfg, mode](eng::Engine& e) { ModeCatalog::BuildScene(e, *cfg, mode); }});
}
