/*
 * Closes single-coloured shapes in on the ball, adding one on each due tick of the spawn clock and
 * one more on each matching contact. SpawnRing draws a kind, copies its template, then turns,
 * colours and lists the shape; a contact either scores and removes the front shape or ends the
 * run.
 */
#include "src/modes/LevelController3.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "src/modes/ClosingRingsOf.inl"
#include "src/modes/SpawnClock.h"
#include "src/rings/RingPiece.h"

template class ClosingRingsOf<LevelController3, Ring3, Character3>;

const eng::CallTable* LevelController3::calls() const {
    static const eng::CallTable table(
        {
            eng::call<&LevelController3::SpawnRing>("SpawnRing"),
            eng::call<&LevelController3::StopInvoke>("StopInvoke"),
            eng::call<&LevelController3::ResumeInvoke>("ResumeInvoke"),
            eng::call<&LevelController3::UpdateRingSpeed>("UpdateRingSpeed"),
        },
        &LevelBase::BaseCalls());
    return &table;
}

void LevelController3::onCloned(const eng::CloneMap& m) {
    Core::onCloned(m);
    ShapeTemplate_0.remap(m);
    ShapeTemplate_1.remap(m);
    ShapeTemplate_2.remap(m);
    ShapeTemplate_3.remap(m);
    ShapeTemplate_4.remap(m);
    ShapeTemplate_5.remap(m);
}

// ---- Spawn timer ----

void LevelController3::update() {
    if (spawnclock::Due<spawnclock::Edge::withSlack>(*this, gameObject().engine().time())) SpawnRing();
}

void LevelController3::GameStart() {
    eng::log().info("GameStarted");
    gameEnd = false;
    spawnclock::Start(*this, gameObject().engine().time());
}

// ---- Spawning ----

int LevelController3::GetShapeIndex() {
    // With one kind (or none) there is nothing else to draw: take it.
    if (totalShapes <= 1) {
        lastIndex = 0;
        return 0;
    }
    eng::Random& rng = gameObject().engine().random();
    int k;
    // Redraws until the kind differs from the last one. It can finish because at least two kinds
    // exist here: with three kinds and 1 last, the result is 0 or 2.
    do k = rng.range(0, totalShapes);
    while (k == lastIndex);
    lastIndex = k;
    return k;
}

const eng::ObjectRef& LevelController3::TemplateFor(int kind) const {
    switch (kind) {
        case 0:
            return ShapeTemplate_0;
        case 1:
            return ShapeTemplate_1;
        case 2:
            return ShapeTemplate_2;
        case 3:
            return ShapeTemplate_3;
        case 4:
            return ShapeTemplate_4;
        default:
            return ShapeTemplate_5;
    }
}

void LevelController3::SpawnRing() {
    const int k = GetShapeIndex();
    Ring3* shape = CreateRing(TemplateFor(k));
    // A missing template means no shape this time, though lastIndex has already moved on.
    if (!shape) return;
    eng::Random& rng = gameObject().engine().random();
    shape->transform().localRotation = float(rng.range(0, 300));
    // An empty palette would leave nothing to draw: the shape keeps its template's colour.
    eng::Color color = shape->ShownColor();
    if (!colorPaletteNew.empty()) color = colorPaletteNew[size_t(rng.range(0, int(colorPaletteNew.size())))];
    // The colour is set before the shape is listed, because the first one listed since a start
    // recolours the ball.
    shape->Init(color);
    AddRing(*shape);
}

// ---- Shapes ----

void LevelController3::RemoveShape(RingBase& shape) {
    // Unlike RemoveRing, this takes a shape from anywhere in the list. It is erased before
    // UpdateCharColor runs, so the ball's colour is chosen without it; a shape not in the list is
    // still cleaned up.
    auto it = std::find_if(ringsList.begin(), ringsList.end(), [&](const eng::Ref<Ring3>& r) { return r.get() == &shape; });
    if (it != ringsList.end()) ringsList.erase(it);
    shape.CleanUp();
    UpdateCharColor();
}

void LevelController3::UpdateRingSpeed(float scale) {
    if (Ring3* front = FrontRing()) front->scaleSpeed = scale;
}

void LevelController3::StopInvoke() {
    // The loop uses every reference without a check, so dead ones must leave the list first.
    DropDeadRings();
    for (auto& r : ringsList) r->cancelInvoke("UpdateScale");
}

void LevelController3::ResumeInvoke() {
    DropDeadRings();
    for (auto& r : ringsList) r->StartScaling();
}

// ---- Scoring, contacts and death ----

void LevelController3::UpdateScore(int scoreOffset, eng::Color color) {
    play::ReportScore(gameController.get(), scoreOffset, rules::PaletteIndex(colorPaletteNew, color));
}

void LevelController3::CharCollision(RingPiece& rp, eng::Color charColor) {
    // Contacts that come after the end neither score nor end the run again.
    if (gameEnd) return;
    if (rp.color == charColor) {
        // The new shape joins at the back and RemoveRing takes the front: A, B becomes A, B, C and
        // then B, C.
        SpawnRing();
        RemoveRing();
        UpdateScore(1, charColor);
    } else {
        GameEnd();
    }
}

void LevelController3::OnDeath() {
    StartSpawn = false;
    PauseRings();
}
