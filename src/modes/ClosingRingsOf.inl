#pragma once
// The bodies of ClosingRingsOf, included by the one source file of each mode, which instantiates
// the core for its own class.
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "src/modes/ClosingRingsOf.h"
#include "src/modes/RingList.h"
#include "src/modes/RingRules.h"
#include "src/play/PlayServices.h"

template <class S, class R, class C>
void ClosingRingsOf<S, R, C>::onCloned(const eng::CloneMap& m) {
    character.remap(m);
}

template <class S, class R, class C>
void ClosingRingsOf<S, R, C>::start() {
    gameController = play::FindGameController(this->gameObject().engine());
}

// ---- The list ----

template <class S, class R, class C>
R* ClosingRingsOf<S, R, C>::CreateRing(const eng::ObjectRef& from) {
    return ringlist::Copy<R>(this->gameObject().engine(), from);
}

template <class S, class R, class C>
void ClosingRingsOf<S, R, C>::AddRing(R& ring) {
    ringsList.push_back(&ring);
    if (firstRing) {
        firstRing = false;
        this->UpdateCharColor();
    }
}

template <class S, class R, class C>
void ClosingRingsOf<S, R, C>::DropDeadRings() {
    ringlist::DropDead(ringsList);
}

template <class S, class R, class C>
R* ClosingRingsOf<S, R, C>::FrontRing() const {
    return ringlist::Front(ringsList);
}

template <class S, class R, class C>
void ClosingRingsOf<S, R, C>::RemoveRing() {
    DropDeadRings();
    if (ringsList.empty()) return;
    R* front = ringsList.front().get();
    ringsList.erase(ringsList.begin());
    front->CleanUp();
    self().OnRingRemoved();
    this->UpdateCharColor();
}

template <class S, class R, class C>
std::vector<RingBase*> ClosingRingsOf<S, R, C>::GetRings() const {
    std::vector<RingBase*> out;
    for (auto& r : ringsList)
        if (auto* ring = r.get()) out.push_back(ring);
    return out;
}

template <class S, class R, class C>
void ClosingRingsOf<S, R, C>::PauseRings() {
    DropDeadRings();
    for (auto& r : ringsList) this->gameObject().engine().tweens().pauseTarget(eng::tweenTarget(r->gameObject()));
}

template <class S, class R, class C>
void ClosingRingsOf<S, R, C>::ResumeRings() {
    DropDeadRings();
    for (auto& r : ringsList) this->gameObject().engine().tweens().resumeTarget(eng::tweenTarget(r->gameObject()));
}

// ---- Theme and ball ----

template <class S, class R, class C>
void ClosingRingsOf<S, R, C>::ChangeBallColor() {
    // An empty published palette (no theme controller yet) keeps the one in use.
    rules::TakePublishedPalette(self().Palette(), play::PublishedPalette());
}

template <class S, class R, class C>
void ClosingRingsOf<S, R, C>::UpdateCharSprite(std::string charName) {
    if (auto* b = character.get()) b->UpdateCharSprite(std::move(charName));
}

// ---- Death ----

template <class S, class R, class C>
void ClosingRingsOf<S, R, C>::GameEnd() {
    if (S::kEndsOnce && this->gameEnd) return;
    eng::Engine& e = this->gameObject().engine();
    DropDeadRings();
    for (auto& r : ringsList) r->GreyScale(play::DefaultGrayColor());
    C* ball = character.get();
    if (ball) ball->GameEnd();
    this->cancelInvoke("SpawnRing");
    this->gameEnd = true;
    play::PlayEffect("deathSound", 0.3f);
    self().OnDeath();
    play::ShakeMainCamera(e, 0.3f, 0.3f, 10, 90, true);
    if (!play::ChooseDeathEnding(e, gameController.get(), S::kOfferDelay) && ball) ball->invoke("ReverseAnim", kReverseAnimDelay);
}

// ---- Reset, continue, unload ----

template <class S, class R, class C>
void ClosingRingsOf<S, R, C>::ClearRun() {
    if (auto* b = character.get()) b->Reset(0.5f);
    firstRing = true;
    DropDeadRings();
    for (auto& r : ringsList) r->CleanUpWithAnim();
    ringsList.clear();
}

template <class S, class R, class C>
void ClosingRingsOf<S, R, C>::Reset() {
    ClearRun();
}

template <class S, class R, class C>
void ClosingRingsOf<S, R, C>::ResetToContinue() {
    ClearRun();
}

template <class S, class R, class C>
void ClosingRingsOf<S, R, C>::ResumeGame() {
    if (auto* b = character.get()) b->ReverseAnim();
}

template <class S, class R, class C>
void ClosingRingsOf<S, R, C>::CleanUp() {
    auto& palette = self().Palette();
    palette.clear();
    palette.shrink_to_fit();
    DropDeadRings();
    for (auto& r : ringsList) r->CleanUp();
    ringsList.clear();
    ringsList.shrink_to_fit();
    if (auto* b = character.get()) b->CleanUp();
    character = nullptr;
    gameController = {};
}
