/*
 * Turns the ring from its own per-frame update while a linear tween shrinks it. start binds the
 * controller; Init or InitSpecialRing sets direction and speed and starts the tween. Until one of
 * them has run, the speed is 0 and the ring stands still.
 */
#include "src/rings/Ring2.h"

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "src/play/LevelBase.h"
#include "src/play/PlayServices.h"
#include "src/rings/PiecedRingOf.inl"

template class PiecedRingOf<Ring2>;

const eng::CallTable* Ring2::calls() const {
    static const eng::CallTable table{
        eng::call<&Ring2::StartGame>("StartGame"),
        eng::call<&Ring2::RemoveColliders>("RemoveColliders"),
        eng::call<&Ring2::CleanUp>("CleanUp"),
        eng::call<&Ring2::CleanUpWithAnim>("CleanUpWithAnim"),
    };
    return &table;
}

void Ring2::start() {
    if (auto* o = gameObject().engine().find("LevelController")) levelController = LevelBase::Named(*o, "LevelController2");
}

// At 150 degrees per second, a dt of 0.02 and a divider of 1.5 the step is 2 degrees, negative
// when direction is -1.
float Ring2::StepDegrees(float dt) const { return rotationSpeed * dt * direction / play::SpeedDivider(); }

void Ring2::update() {
    if (!play::CanTakeInput()) return;
    eng::Engine& e = gameObject().engine();
    // Comes before the gameEnd check, so while input is allowed a press still flips the direction
    // after the run has ended.
    if (e.input().pointerDown) direction = -direction;
    LevelBase* lc = levelController.get();
    // Without a controller there is no gameEnd to ask: the ring turns and goes on its own.
    if (!lc || !lc->gameEnd) transform().rotate(StepDegrees(e.deltaTime()));
    if (transform().localScale.x < kRemoveBelowScale) {
        if (lc) lc->RemoveRing();
        eng::killTweens(gameObject());
    }
}

void Ring2::Init(std::vector<eng::Color>& colorsList) {
    direction = 1;
    rotationSpeed = kTurnDegreesPerSecond;
    LayColors(colorsList, false);
    StartGame();
}

void Ring2::InitSpecialRing(Ring_Type type) {
    direction = 1;
    ringType = type;
    rotationSpeed = kTurnDegreesPerSecond;
    StartGame();
}

void Ring2::StartGame() {
    eng::scaleTo(gameObject(), {0, 0, 0}, kShrinkSeconds * play::SpeedDivider(), {.ease = eng::EaseType::Linear});
}
