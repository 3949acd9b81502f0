/*
 * Runs a ring from its set-up to its removal. Init or InitSpecialRing first binds the mode's
 * controller, then StartGame picks one of two shrinks: the manual one also starts the repeating
 * UpdateScale, which turns the ring and asks the controller to remove it once it is small; the
 * scripted one starts no such tick. In the manual case the tween changes the scale and UpdateScale
 * only watches it. UpdateMatchingRing dims the pieces of other colours and DisableFade restores
 * them.
 */
#include "src/rings/Ring.h"

#include <cmath>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "src/play/LevelBase.h"
#include "src/play/PlayServices.h"
#include "src/rings/PiecedRingOf.inl"

template class PiecedRingOf<Ring>;

const eng::CallTable* Ring::calls() const {
    static const eng::CallTable table{
        eng::call<&Ring::UpdateScale>("UpdateScale"),
        eng::call<&Ring::StartScaling>("StartScaling"),
        eng::call<&Ring::RemoveColliders>("RemoveColliders"),
        eng::call<&Ring::DisableFade>("DisableFade"),
        eng::call<&Ring::CleanUp>("CleanUp"),
        eng::call<&Ring::CleanUpWithAnim>("CleanUpWithAnim"),
    };
    return &table;
}

void Ring::SetupForLevel(int levelNo) {
    // Cleared first, so that a missing LevelController object leaves no controller from an earlier
    // call.
    levelController = nullptr;
    eng::GameObject* obj = gameObject().engine().find("LevelController");
    if (!obj) return;
    // The mode-1 controller is not known here by type; it is found by its class name.
    levelController = LevelBase::Named(*obj, levelNo != 0 ? "LevelController1" : "LevelController0");
}

void Ring::Init(std::vector<eng::Color>& colorsList, int mode, bool manualScale) {
    currentColorIndex.clear();
    SetupForLevel(mode);
    // A bonus ring's clear slot is its rainbow one.
    LayColors(colorsList, ringType == Ring_Type::bonusRing);
    if (gameObject().engine().random().range(0, 2) == 0) rotationDirection = -1;
    StartGame(manualScale);
}

void Ring::InitSpecialRing(Ring_Type type, int mode, bool manualScale) {
    SetupForLevel(mode);
    ringType = type;
    // To 350 degrees the shortest way round: from an unrotated ring, 10 degrees backwards.
    float from = transform().localRotation;
    // From 0 the delta is 350, above 180, so it becomes -10 and the target is -10; from 300 it is
    // 50 and the target is 350.
    float delta = std::fmod(kTurnInDegrees - from, 360.0f);
    if (delta > 180) delta -= 360;
    if (delta < -180) delta += 360;
    eng::rotateTo(gameObject(), from + delta, kTurnInSeconds * play::SpeedDivider());
    StartGame(manualScale);
}

void Ring::StartGame(bool manualScale) {
    const float divider = play::SpeedDivider();
    if (manualScale) {
        eng::scaleTo(gameObject(), {0, 0, 0}, kManualShrinkSeconds * divider, {.ease = eng::EaseType::Linear});
        StartScaling();
    } else {
        transform().localScale = {kScriptedStartScale, kScriptedStartScale, kScriptedStartScale};
        eng::scaleTo(gameObject(), {kScriptedEndScale, kScriptedEndScale, kScriptedEndScale}, kScriptedShrinkSeconds * divider,
                     {.ease = eng::EaseType::InBack});
    }
}

void Ring::StartScaling() { invokeRepeating("UpdateScale", 0, kTickPeriod * play::SpeedDivider()); }

void Ring::UpdateScale() {
    if (!play::CanTakeInput()) return;
    LevelBase* lc = levelController.get();
    // Without a controller there is no gameEnd to ask: the ring only turns.
    if (lc && lc->gameEnd) return;
    // The manual tween heads for 0, so the ring passes this limit before the tween ends; killing
    // the tween stops the shrink there.
    if (transform().localScale.x < kRemoveBelowScale) {
        if (lc) lc->callByName("RemoveRing");
        eng::killTweens(gameObject());
    }
    float dt = gameObject().engine().deltaTime();
    transform().rotate(dt * kTurnDegreesPerSecond * float(rotationDirection) / play::SpeedDivider());
}

void Ring::UpdateMatchingRing(eng::Color currentCharColor) {
    currentColorIndex.clear();
    // The stored numbers are places in `spr`, so null pieces are skipped without shifting the
    // later ones.
    for (size_t i = 0; i < spr.size(); ++i) {
        auto* piece = spr[i].get();
        if (!piece) continue;
        if (piece->color == currentCharColor) currentColorIndex.push_back(int(i));
        else if (auto* r = piece->spr.get()) eng::fadeTo<&eng::SpriteRenderer::color>(*r, 0.35f, 0.2f);
    }
}

void Ring::DisableFade() {
    // Goes over the matching pieces too, and leaves currentColorIndex as it was.
    for (auto& p : spr)
        if (auto* piece = p.get())
            if (auto* r = piece->spr.get()) eng::fadeTo<&eng::SpriteRenderer::color>(*r, 1.0f, 0.01f);
}
