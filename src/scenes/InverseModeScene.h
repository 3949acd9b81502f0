#pragma once

namespace eng {
class Engine;
}
struct GameConfig;

// Builds the objects of "GameMode_2_Scene": the "LevelController" object with the inverse mode
// controller and its ball, and the ring templates. Called while the scene is being loaded.
void buildInverseModeScene(eng::Engine& engine, const GameConfig& config);
