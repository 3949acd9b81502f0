// The game's modes, one row each (ModeCatalog.h): the one file that knows every mode's classes.
#include <iterator>

#include "engine/core/GameObject.h"
#include "src/autoplay/AutoPlayer.h"
#include "src/modes/LevelController0.h"
#include "src/modes/LevelController1.h"
#include "src/modes/LevelController2.h"
#include "src/modes/LevelController3.h"
#include "src/play/ModeCatalog.h"
#include "src/scenes/ClassicModeScene.h"
#include "src/scenes/EscapeModeScene.h"
#include "src/scenes/InverseModeScene.h"
#include "src/scenes/TikTokModeScene.h"
#include "src/services/AchievementController.h"

namespace {

template <class Controller>
LevelBase* Bind(eng::GameObject& o) {
    return o.getComponent<Controller>();
}

bool DecideClassic(AutoPlayer& p, eng::Engine& e, LevelBase& lc) {
    return p.decideClassic(e, static_cast<LevelController0&>(lc));
}
bool DecideTikTok(AutoPlayer& p, eng::Engine& e, LevelBase& lc) { return p.decideTikTok(e, static_cast<LevelController1&>(lc)); }
bool DecideInverse(AutoPlayer& p, eng::Engine& e, LevelBase& lc) {
    return p.decideInverse(e, static_cast<LevelController2&>(lc));
}

// A tap turns the ball (the hand) in classic and tik-tok, the front ring in inverse.
template <class Controller>
float BallSense(LevelBase& lc) {
    auto* ball = static_cast<Controller&>(lc).character.get();
    return ball ? ball->direction.z : 0;
}
float RingSense(LevelBase& lc) {
    auto* ring = static_cast<LevelController2&>(lc).FrontRing();
    return ring ? ring->direction : 0;
}

// Indexed by mode. Mode 4's scene is a classic scene and binds its classic controller; the fifth
// mode controller plays only in a scene of its own (FifthControllerScene.h), which no mode loads.
// The escape mode's player (EscapeAutoPlayer) decides on its own, every frame.
// The best-score keys are the players' stored bests: renaming one loses them.
const ModeRow kModes[] = {
    {"CLASSIC", "classic", true, MenuCentre::character, Bind<LevelController0>, buildClassicModeScene,
     [](AchievementController& a, int s) { a.ScoreAchievement(s); }, DecideClassic, BallSense<LevelController0>, nullptr,
     "highScore", 0},
    {"TIK-TOK", "tiktok", true, MenuCentre::hand, Bind<LevelController1>, buildTikTokModeScene,
     [](AchievementController& a, int s) { a.TicTokMode(s); }, DecideTikTok, BallSense<LevelController1>,
     "Tap to turn the hand the other way and meet the ring with its colour.", "highScore1", 1},
    {"INVERSE", "inverse", true, MenuCentre::turningCharacter, Bind<LevelController2>, buildInverseModeScene,
     [](AchievementController& a, int s) { a.InverseMode(s); }, DecideInverse, RingSense, "A tap turns the rings, not the ball.",
     "highScore2", 2},
    {"ESCAPE", "escape", true, MenuCentre::character, Bind<LevelController3>, buildEscapeModeScene,
     [](AchievementController& a, int s) { a.EscapeMode(s); }, nullptr, nullptr,
     "Tap to turn the ball and slip out through the gaps.", "highScore3", 3},
    {"CLASSIC", "mode4", false, MenuCentre::character, Bind<LevelController0>, buildClassicModeScene, nullptr, DecideClassic,
     BallSense<LevelController0>, nullptr, "highScore4", -1},
};

}  // namespace

const ModeRow* GameModeRows(int& count) {
    count = int(std::size(kModes));
    return kModes;
}
