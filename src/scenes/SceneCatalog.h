#pragma once

namespace eng {
class Engine;
}
struct GameConfig;

// The build's list of scenes: 0 "StartUp", 1 "MainScene", then one scene per mode,
// "GameMode_0_Scene" (2) to "GameMode_4_Scene" (6), built as ModeCatalog says. Build index 3 is
// therefore the scene of mode 1.
class SceneCatalog {
public:
    static constexpr int kStartUp = 0;
    static constexpr int kMainScene = 1;
    static constexpr int kFirstModeScene = 2;

    // Registers every scene with the engine; the builders keep their own copy of the config.
    static void Register(eng::Engine& engine, const GameConfig& config);
};
