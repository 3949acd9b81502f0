/*
 * Forwards requests from play code to the game controller, the audio controller and the main
 * camera. The instances and the camera are looked up and checked for null on every call, so no
 * pointer is kept between scenes; the run's flags are statics and need no instance.
 */
#include "src/modes/PlayServices.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "src/game/GameController.h"
#include "src/startup/AudioController.h"

namespace play {

float SpeedDivider() { return GameController::_instance ? GameController::_instance->SpeedDivider : 1.3f; }

bool CanTakeInput() { return GameController::CAN_TAKE_INPUT; }
bool BallMoving() { return GameController::BALL_MOVING; }
bool IsTutorialMode() { return GameController::IS_TUTORIAL_MODE; }

void PlayEffect(const std::string& effectName, float volume) {
    if (AudioController::instance) AudioController::instance->PlayEffect(effectName, volume);
}

void ShakeMainCamera(eng::Engine& e, float duration, float strength, float vibrato, float randomness,
                     bool onlyIfIdle) {
    eng::Camera* cam = eng::Camera::main(e);
    if (!cam) return;
    eng::GameObject& o = cam->gameObject();
    // The shake is dropped, not queued, when a tween already runs on the camera's object.
    if (onlyIfIdle && eng::isTweening(o)) return;
    // The view is flat: depth is left alone.
    eng::shakePosition(o, duration, {strength, strength, 0}, vibrato, randomness, true);
}

}  // namespace play
