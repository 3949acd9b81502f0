#pragma once
#include <string>

namespace eng {
class Engine;
}

// The few things of the main scene that the rings, the modes and the balls reach for, with a safe
// answer when the main scene is not there (a mode scene built alone, in tests or tools).
namespace play {

// GameController::_instance->SpeedDivider, or the normal speed's 1.3 without a game controller.
float SpeedDivider();
// The run's flags, GameController::CAN_TAKE_INPUT, BALL_MOVING and IS_TUTORIAL_MODE.
bool CanTakeInput();
bool BallMoving();
bool IsTutorialMode();
// AudioController::instance->PlayEffect, or nothing.
void PlayEffect(const std::string& effectName, float volume);
// Shakes the main camera's position (fading out); with onlyIfIdle, not while the camera is tweened.
void ShakeMainCamera(eng::Engine& e, float duration, float strength, float vibrato, float randomness,
                     bool onlyIfIdle);

}  // namespace play
