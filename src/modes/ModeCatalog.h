#pragma once
#include <string>

namespace eng {
class Engine;
class GameObject;
}  // namespace eng
struct GameConfig;
class LevelBase;

// The game's modes, one row each: which mode controller a mode's scene carries on its
// "LevelController" object, which builder makes that scene, and whether the mode panel offers it.
// The game controller reaches the modes only through here and LevelBase; adding a mode is one row
// in ModeCatalog.cpp.
class ModeCatalog {
public:
    // Modes 0 to 4.
    static int Count();
    static bool IsMode(int mode) { return mode >= 0 && mode < Count(); }
    // "GameMode_" + mode + "_Scene".
    static std::string SceneName(int mode);
    // The mode's controller on its scene's "LevelController" object; null when that object has
    // none of the mode's type, or for an index that is no mode.
    static LevelBase* ControllerOn(eng::GameObject& levelObject, int mode);
    // Builds the mode's scene (nothing for an index that is no mode).
    static void BuildScene(eng::Engine& engine, const GameConfig& config, int mode);
    // Whether the mode panel lets the player choose the mode.
    static bool Playable(int mode);
};
