#pragma once

namespace eng {
class Engine;
}
struct GameConfig;

// Builds the objects of "GameMode_0_Scene": the "LevelController" object with the classic mode
// controller and its ball, and the ring templates. Called while the scene is being loaded.
void buildClassicModeScene(eng::Engine& engine, const GameConfig& config);
