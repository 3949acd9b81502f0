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
    {.title = "CLASSIC",
     .recordName = "classic",
     .offered = true,
     .menuCentre = MenuCentre::character,
     .bind = Bind<LevelController0>,
     .build = buildClassicModeScene,
     .reportBest = [](AchievementController& a, int s) { a.ScoreAchievement(s); },
     .decide = DecideClassic,
     .sense = BallSense<LevelController0>,
     .bestKey = "highScore",
     .board = 0,
     .scoreBands = &AchievementController::ScoreAchievements,
     .serverBoard = "classic"},
    {.title = "TIK-TOK",
     .recordName = "tiktok",
     .offered = true,
     .menuCentre = MenuCentre::hand,
     .bind = Bind<LevelController1>,
     .build = buildTikTokModeScene,
     .reportBest = [](AchievementController& a, int s) { a.TicTokMode(s); },
     .decide = DecideTikTok,
     .sense = BallSense<LevelController1>,
     .rule = "Tap to turn the hand the other way and meet the ring with its colour.",
     .bestKey = "highScore1",
     .board = 1,
     .scoreBands = &AchievementController::TicTokScore,
     .serverBoard = "tiktok",
     .multiplierY = 90},
    {.title = "INVERSE",
     .recordName = "inverse",
     .offered = true,
     .menuCentre = MenuCentre::turningCharacter,
     .bind = Bind<LevelController2>,
     .build = buildInverseModeScene,
     .reportBest = [](AchievementController& a, int s) { a.InverseMode(s); },
     .decide = DecideInverse,
     .sense = RingSense,
     .rule = "A tap turns the rings, not the ball.",
     .bestKey = "highScore2",
     .board = 2,
     .scoreBands = &AchievementController::InverseScore,
     .serverBoard = "inverse"},
    {.title = "ESCAPE",
     .recordName = "escape",
     .offered = true,
     .menuCentre = MenuCentre::character,
     .bind = Bind<LevelController3>,
     .build = buildEscapeModeScene,
     .reportBest = [](AchievementController& a, int s) { a.EscapeMode(s); },
     .rule = "Tap to turn the ball and slip out through the gaps.",
     .bestKey = "highScore3",
     .board = 3,
     .scoreBands = &AchievementController::EscapeScore,
     .serverBoard = "escape"},
    {.title = "CLASSIC",
     .recordName = "mode4",
     .offered = false,
     .menuCentre = MenuCentre::character,
     .bind = Bind<LevelController0>,
     .build = buildClassicModeScene,
     .decide = DecideClassic,
     .sense = BallSense<LevelController0>,
     .bestKey = "highScore4",
     .board = -1},
};

}  // namespace

const ModeRow* GameModeRows(int& count) {
    count = int(std::size(kModes));
    return kModes;
}
