#pragma once
#include <string>
#include <vector>

namespace eng {
class Engine;
class GameObject;
}  // namespace eng
struct GameConfig;
class LevelBase;
class AchievementController;
struct AchievementTypes;
class AutoPlayer;

// What stands in the middle of the main menu while a mode is chosen.
enum class MenuCentre {
    character,         // the chosen character, still
    turningCharacter,  // the chosen character, turning (the inverse mode's ball)
    hand,              // the tik-tok hand, no character
};

// Everything a mode is, one row each. The game controller, the modes panel, the main menu, the
// built-in player, the run recording and the scene list read a mode's parts from here and from
// LevelBase, never by its index. The game's rows are in src/app/GameModes.cpp, the one file that
// knows every mode's classes; a new mode is a row there, a mode controller (RingModeOf keeps it to
// its differences) and a scene builder.
struct ModeRow {
    const char* title = "";           // its button on the modes panel and its name on the share card
    const char* recordName = "mode";  // in the names of its kept best replays ("classic")
    bool offered = false;             // the modes panel lets the player choose it
    MenuCentre menuCentre = MenuCentre::character;
    // The mode's controller on its scene's "LevelController" object, or null when that object has
    // none of the mode's type.
    LevelBase* (*bind)(eng::GameObject& levelObject) = nullptr;
    // Builds the mode's scene.
    void (*build)(eng::Engine& engine, const GameConfig& config) = nullptr;
    // Reports a run's score that reached the best to the mode's achievements; null: none.
    void (*reportBest)(AchievementController& achievements, int score) = nullptr;
    // The built-in player: whether to tap now, with the bound controller (null: it does not play
    // the mode this way), and the sense of what a tap turns (it knows its tap has landed when that
    // changes).
    bool (*decide)(AutoPlayer& player, eng::Engine& engine, LevelBase& controller) = nullptr;
    float (*sense)(LevelBase& controller) = nullptr;
    // The one line that tells a newcomer the mode's rule before its first run (the rule card);
    // null: none (classic has its lesson).
    const char* rule = nullptr;
    // The stem of the stored keys of its best scores, one per speed ("highScore1" gives
    // "highScore1False" and "highScore1True"); null: "highScore" and its index.
    const char* bestKey = nullptr;
    // Its entry in the configured leaderboards (an id per speed); -1: its runs go to no board.
    int board = -1;
    // Its score bands among the achievements, each reported again at sign-in up to its best;
    // null: none.
    std::vector<AchievementTypes> AchievementController::*scoreBands = nullptr;
    // The stem of its boards on the score server ("classic" gives "classic-normal" and
    // "classic-fast"; the server knows the same names); null: its runs go to none.
    const char* serverBoard = nullptr;
    // Where the run display's multiplier pop-up stands, above the middle (tik-tok's hand holds the
    // middle).
    float multiplierY = 0;
};

class ModeCatalog {
public:
    static int Count();
    static bool IsMode(int mode) { return mode >= 0 && mode < Count(); }
    // The mode's row; an index that is no mode gives a row that binds, builds and reports nothing.
    static const ModeRow& Row(int mode);
    // "GameMode_" + mode + "_Scene".
    static std::string SceneName(int mode);
    // The mode's controller on its scene's "LevelController" object; null when that object has
    // none of the mode's type, or for an index that is no mode.
    static LevelBase* ControllerOn(eng::GameObject& levelObject, int mode);
    // Builds the mode's scene (nothing for an index that is no mode).
    static void BuildScene(eng::Engine& engine, const GameConfig& config, int mode);
    // Whether the modes panel lets the player choose the mode.
    static bool Playable(int mode);
    // Tells the mode's achievements of a score that reached the best.
    static void ReportBest(int mode, AchievementController& achievements, int score);
    // The mode whose runs go to the configured leaderboard entry; -1 when no mode's do.
    static int ModeOfBoard(int board);
    // The stem of the mode's score server boards; empty for a mode whose runs go to none.
    static const char* ServerBoard(int mode);

    // A mode added after the game's own (tests prove a mode is one row with it); its index.
    static int Add(const ModeRow& row);
    // Forgets the added modes.
    static void RemoveAdded();
};

// The game's own modes in index order (src/app/GameModes.cpp).
const ModeRow* GameModeRows(int& count);
