#include "src/modes/LevelController3.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/TimeSlack.h"
#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"
#include "src/modes/RingList.h"
#include "src/modes/RingRules.h"
#include "src/play/PlayServices.h"
#include "src/rings/RingPiece.h"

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
    character.remap(m);
    ShapeTemplate_0.remap(m);
    ShapeTemplate_1.remap(m);
    ShapeTemplate_2.remap(m);
    ShapeTemplate_3.remap(m);
    ShapeTemplate_4.remap(m);
    ShapeTemplate_5.remap(m);
}

void LevelController3::start() { gameController = play::FindGameController(gameObject().engine()); }

// ---- Spawn timer ----

void LevelController3::update() {
    const double now = gameObject().engine().time();
    if (!play::CanTakeInput() || !StartSpawn) {
        // Frozen: the part of the interval already elapsed stays counted.
        StartTime = now - CurrentTime;
    } else if (eng::timeReached(CurrentTime, double(Duration) * play::SpeedDivider())) {
        CurrentTime = 0;
        StartTime = now;
        SpawnRing();
    } else {
        CurrentTime = now - StartTime;
    }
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
    eng::Engine& e = gameObject().engine();
    Ring3* shape = ringlist::Copy<Ring3>(e, TemplateFor(k));
    if (!shape) return;
    eng::Random& rng = e.random();
    shape->transform().localRotation = float(rng.range(0, 300));
    // An empty palette would leave nothing to draw: the shape keeps its template's colour.
    eng::Color color = shape->ShownColor();
    if (!colorPaletteNew.empty()) color = colorPaletteNew[size_t(rng.range(0, int(colorPaletteNew.size())))];
    shape->Init(color);
    ringsList.push_back(shape);
    if (firstRing) {
        firstRing = false;
        UpdateCharColor();
    }
}

// ---- Shapes ----

void LevelController3::DropDeadRings() { ringlist::DropDead(ringsList); }

Ring3* LevelController3::FrontRing() const { return ringlist::Front(ringsList); }

void LevelController3::RemoveRing() {
    DropDeadRings();
    if (ringsList.empty()) return;
    Ring3* front = ringsList.front().get();
    ringsList.erase(ringsList.begin());
    front->CleanUp();
    UpdateCharColor();
}

void LevelController3::RemoveRing(Ring3& shape) {
    auto it = std::find_if(ringsList.begin(), ringsList.end(), [&](const eng::Ref<Ring3>& r) { return r.get() == &shape; });
    if (it != ringsList.end()) ringsList.erase(it);
    shape.CleanUp();
    UpdateCharColor();
}

void LevelController3::UpdateRingSpeed(float scale) {
    if (Ring3* front = FrontRing()) front->scaleSpeed = scale;
}

void LevelController3::StopInvoke() {
    DropDeadRings();
    for (auto& r : ringsList) r->cancelInvoke("UpdateScale");
}

void LevelController3::ResumeInvoke() {
    DropDeadRings();
    for (auto& r : ringsList) r->StartScaling();
}

std::vector<RingBase*> LevelController3::GetRings() const {
    std::vector<RingBase*> out;
    for (auto& r : ringsList)
        if (auto* shape = r.get()) out.push_back(shape);
    return out;
}

// ---- Scoring and contacts ----

void LevelController3::UpdateScore(int scoreOffset, eng::Color color) {
    play::ReportScore(gameController.get(), scoreOffset, rules::PaletteIndex(colorPaletteNew, color));
}

void LevelController3::CharCollision(RingPiece& rp, eng::Color charColor) {
    if (gameEnd) return;
    if (rp.color == charColor) {
        SpawnRing();
        RemoveRing();
        UpdateScore(1, charColor);
    } else {
        GameEnd();
    }
}

// The ball keeps the colour it has.
void LevelController3::UpdateCharColor() {}

void LevelController3::ChangeBallColor() {
    // An empty published palette (no theme controller yet) keeps the one in use.
    rules::TakePublishedPalette(colorPaletteNew, play::PublishedPalette());
}

void LevelController3::UpdateCharSprite(std::string charName) {
    if (auto* b = character.get()) b->UpdateCharSprite(std::move(charName));
}

// ---- Start and death ----

void LevelController3::GameStart() {
    eng::log().info("GameStarted");
    gameEnd = false;
    CurrentTime = 3;
    StartTime = gameObject().engine().time();
    StartSpawn = true;
}

void LevelController3::GameEnd() {
    // Contacts of one frame come together: the run ends once, on the first.
    if (gameEnd) return;
    eng::Engine& e = gameObject().engine();
    StartSpawn = false;
    DropDeadRings();
    for (auto& r : ringsList) r->GreyScale(play::DefaultGrayColor());
    Character3* ball = character.get();
    if (ball) ball->GameEnd();
    cancelInvoke("SpawnRing");
    gameEnd = true;
    play::PlayEffect("deathSound", 0.3f);
    // The shapes stop where they are; their grey-out, a tween of the renderer, runs on.
    for (auto& r : ringsList) e.tweens().pauseTarget(eng::tweenTarget(r->gameObject()));
    play::ShakeMainCamera(e, 0.3f, 0.3f, 10, 90, true);
    if (!play::ChooseDeathEnding(e, gameController.get()) && ball) ball->invoke("ReverseAnim", kReverseAnimDelay);
}

// ---- Reset, continue, unload ----

void LevelController3::Clear() {
    if (auto* b = character.get()) b->Reset(0.5f);
    firstRing = true;
    DropDeadRings();
    for (auto& r : ringsList) r->CleanUpWithAnim();
    ringsList.clear();
}

void LevelController3::Reset() { Clear(); }

void LevelController3::ResetToContinue() { Clear(); }

void LevelController3::ResumeGame() {
    if (auto* b = character.get()) b->ReverseAnim();
}

void LevelController3::CleanUp() {
    colorPaletteNew.clear();
    colorPaletteNew.shrink_to_fit();
    DropDeadRings();
    for (auto& r : ringsList) r->CleanUp();
    ringsList.clear();
    ringsList.shrink_to_fit();
    if (auto* b = character.get()) b->CleanUp();
    character = nullptr;
    gameController = {};
}
