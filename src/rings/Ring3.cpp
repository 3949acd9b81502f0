/*
 * Shrinks a shape by its own repeating tick rather than by a tween, so a change of scaleSpeed
 * takes effect at the next tick. Init colours the shape and starts the tick; UpdateScale scores
 * the shape and hands it to the controller once it is small enough. CleanUp and CleanUpWithAnim
 * stop the tick first.
 */
#include "src/rings/Ring3.h"

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "src/play/LevelBase.h"
#include "src/play/PlayServices.h"

const eng::CallTable* Ring3::calls() const {
    static const eng::CallTable table{
        eng::call<&Ring3::UpdateScale>("UpdateScale"),
        eng::call<&Ring3::StartScaling>("StartScaling"),
        eng::call<&Ring3::CleanUp>("CleanUp"),
        eng::call<&Ring3::CleanUpWithAnim>("CleanUpWithAnim"),
    };
    return &table;
}

void Ring3::onCloned(const eng::CloneMap& m) {
    spr.remap(m);
    levelController.remap(m);
}

void Ring3::awake() { FindController(); }

void Ring3::FindController() {
    eng::GameObject* obj = gameObject().engine().find("LevelController");
    levelController = obj ? LevelBase::Named(*obj, "LevelController3") : nullptr;
}

eng::Color Ring3::ShownColor() const {
    auto* r = spr.get();
    return r ? r->color : eng::Color::clear();
}

void Ring3::Init(eng::Color color) {
    // Tries again when awake found no controller, since UpdateScale does nothing without one.
    if (!levelController) FindController();
    if (auto* r = spr.get()) r->color = color;
    StartScaling();
}

void Ring3::StartScaling() { invokeRepeating("UpdateScale", 0, kTickPeriod * play::SpeedDivider()); }

void Ring3::UpdateScale() {
    if (!play::CanTakeInput()) return;
    LevelBase* lc = levelController.get();
    // A shape that belongs to no controller has nobody to score for: it waits.
    if (!lc || lc->gameEnd) return;
    // The divider acts twice, on the step and on the tick period: at 1.5 a default step is about
    // 0.00133 every 0.0045 seconds, so going from scale 1 to 0.1 takes about 675 ticks, or 3
    // seconds.
    const float step = scaleSpeed / play::SpeedDivider();
    eng::Vec3& s = transform().localScale;
    s = {s.x - step, s.y - step, s.z - step};
    if (s.x < kGoneBelowScale) {
        eng::killTweens(gameObject());
        // Scored before the removal, while the renderer and its colour are still there to read.
        lc->UpdateScore(1, ShownColor());
        // This shape goes, whichever stands first in the list.
        lc->RemoveShape(*this);
    }
}

void Ring3::GreyScale(eng::Color color) {
    if (auto* r = spr.get()) eng::fieldTo<&eng::SpriteRenderer::color>(*r, color, kGreySeconds);
}

void Ring3::CleanUp() {
    cancelInvoke();
    eng::killTweens(gameObject());
    levelController = nullptr;
    gameObject().engine().destroy(&gameObject());
}

void Ring3::CleanUpWithAnim() {
    cancelInvoke();
    eng::killTweens(gameObject());
    // The reference is checked when the animation ends, so a shape destroyed meanwhile is not
    // cleaned up again.
    eng::Ref<Ring3> self(this);
    eng::scaleTo(gameObject(), {kLeaveScale, kLeaveScale, kLeaveScale}, kLeaveSeconds, {.onComplete = [self] {
                     if (auto* r = self.get()) r->CleanUp();
                 }});
}
