#pragma once
#include <string>

#include "engine/core/Math.h"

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
// Nothing shakes while the player has asked for reduced motion.
void ShakeMainCamera(eng::Engine& e, float duration, float strength, float vibrato, float randomness,
                     bool onlyIfIdle);

// The slot of a colour in the palettes of the selected theme: the published palette first, then the
// theme's day and night palettes (the ball keeps the day palette's first colour at night). Red,
// green and blue are compared, not alpha, so a dimmed piece keeps its slot. -1 for any other
// colour (grey, white, clear) and without a palette.
int PaletteSlot(eng::Color c);

}  // namespace play
