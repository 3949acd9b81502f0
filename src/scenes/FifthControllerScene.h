#pragma once

namespace eng {
class Engine;
}
struct GameConfig;

// A scene of its own for the fifth mode controller: the "LevelController" object with a
// `LevelController4` and its ball `Character4`, and the classic ring templates. No mode loads it
// (mode 4's scene is a classic scene); it exists so that the controller can be played and tested.
void buildFifthControllerScene(eng::Engine& engine, const GameConfig& config);
