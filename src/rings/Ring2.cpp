#include "src/rings/Ring2.h"

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "src/play/LevelBase.h"
#include "src/play/PlayServices.h"

const eng::CallTable* Ring2::calls() const {
    static const eng::CallTable table{
        eng::call<&Ring2::StartGame>("StartGame"),
        eng::call<&Ring2::RemoveColliders>("RemoveColliders"),
        eng::call<&Ring2::CleanUp>("CleanUp"),
        eng::call<&Ring2::CleanUpWithAnim>("CleanUpWithAnim"),
    };
    return &table;
}

void Ring2::onCloned(const eng::CloneMap& m) {
    for (auto& p : spr) p.remap(m);
    levelController.remap(m);
}

std::vector<RingPiece*> Ring2::GetPieces() const {
    std::vector<RingPiece*> out;
    out.reserve(spr.size());
    for (auto& p : spr)
        if (auto* piece = p.get()) out.push_back(piece);
    return out;
}

void Ring2::start() {
    if (auto* o = gameObject().engine().find("LevelController")) levelController = LevelBase::Named(*o, "LevelController2");
}

float Ring2::StepDegrees(float dt) const { return rotationSpeed * dt * direction / play::SpeedDivider(); }

void Ring2::update() {
    if (!play::CanTakeInput()) return;
    eng::Engine& e = gameObject().engine();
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
    ringColors = colorsList;
    // Blocks of `per` pieces in list order; an empty list lays nothing (no division by zero), and
    // a list that does not divide totalParts gives its last colour to the pieces left over.
    if (!colorsList.empty()) {
        const int per = totalParts / int(colorsList.size());
        eng::Color last = colorsList.front();
        int counter = 0;
        for (int k = 0; k < totalParts && size_t(k) < spr.size(); ++k) {
            ++counter;
            eng::Color c = colorsList.empty() ? last : colorsList.front();
            if (auto* piece = spr[size_t(k)].get()) piece->SetColor(c, k + 1, false, false);
            last = c;
            if (counter == per) {
                if (!colorsList.empty()) colorsList.erase(colorsList.begin());
                counter = 0;
            }
        }
    }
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

void Ring2::RemoveColliders() {
    for (auto& p : spr)
        if (auto* piece = p.get()) piece->collided = true;
}

void Ring2::GreyScale(eng::Color color) {
    for (int k = 0; k < totalParts && size_t(k) < spr.size(); ++k)
        if (auto* piece = spr[size_t(k)].get())
            if (auto* r = piece->spr.get()) eng::fieldTo<&eng::SpriteRenderer::color>(*r, color, 1.2f);
}

void Ring2::CleanUp() {
    cancelInvoke();
    eng::killTweens(gameObject());
    ringColors.clear();
    ringColors.shrink_to_fit();
    levelController = nullptr;
    gameObject().engine().destroy(&gameObject());
}

void Ring2::CleanUpWithAnim() {
    cancelInvoke();
    eng::killTweens(gameObject());
    eng::Ref<Ring2> self(this);
    eng::scaleTo(gameObject(), {2, 2, 2}, 1.0f, {.onComplete = [self] {
                     if (auto* r = self.get()) r->CleanUp();
                 }});
}
