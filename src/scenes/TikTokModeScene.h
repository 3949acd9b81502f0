#pragma once

namespace eng {
class Engine;
}
struct GameConfig;

// Builds the objects of "GameMode_1_Scene": the "LevelController" object with the tik-tok mode
// controller and its hand, and the ring templates. Called while the scene is being loaded.
void buildTikTokModeScene(eng::Engine& engine, const GameConfig& config);
