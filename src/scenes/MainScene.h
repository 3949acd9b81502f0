#pragma once

namespace eng {
class Engine;
}
struct GameConfig;

// "MainScene" (build index 1): "Controllers" with the game controller, "Canvas" with the interface
// controller and its widgets, and the other controllers, wired to each other.
void buildMainScene(eng::Engine& engine, const GameConfig& config);
