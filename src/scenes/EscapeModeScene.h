#pragma once

namespace eng {
class Engine;
}
struct GameConfig;

// Builds the objects of "GameMode_3_Scene": the "LevelController" object with the escape mode
// controller and its ball, and the six shape templates. Called while the scene is being loaded.
void buildEscapeModeScene(eng::Engine& engine, const GameConfig& config);
