#pragma once
// The bodies of PiecedRingOf, included by the source file of each ring that instantiates it.
#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "src/rings/PiecedRingOf.h"

template <class S>
void PiecedRingOf<S>::onCloned(const eng::CloneMap& m) {
    for (auto& p : spr) p.remap(m);
    self().levelController.remap(m);
}

template <class S>
std::vector<RingPiece*> PiecedRingOf<S>::GetPieces() const {
    std::vector<RingPiece*> out;
    out.reserve(spr.size());
    for (auto& p : spr)
        if (auto* piece = p.get()) out.push_back(piece);
    return out;
}

template <class S>
void PiecedRingOf<S>::LayColors(std::vector<eng::Color>& colorsList, bool clearIsRainbow) {
    ringColors = colorsList;
    if (colorsList.empty()) return;
    const int per = totalParts / int(colorsList.size());
    eng::Color last = colorsList.front();
    int counter = 0;
    for (int k = 0; k < totalParts && size_t(k) < spr.size(); ++k) {
        ++counter;
        eng::Color c = colorsList.empty() ? last : colorsList.front();
        const bool rainbow = clearIsRainbow && c == eng::Color::clear();
        if (auto* piece = spr[size_t(k)].get()) piece->SetColor(c, k + 1, rainbow, rainbow);
        last = c;
        if (counter == per) {
            if (!colorsList.empty()) colorsList.erase(colorsList.begin());
            counter = 0;
        }
    }
}

template <class S>
void PiecedRingOf<S>::RemoveColliders() {
    for (auto& p : spr)
        if (auto* piece = p.get()) piece->collided = true;
}

template <class S>
void PiecedRingOf<S>::GreyScale(eng::Color color) {
    for (int k = 0; k < totalParts && size_t(k) < spr.size(); ++k)
        if (auto* piece = spr[size_t(k)].get())
            if (auto* r = piece->spr.get()) eng::fieldTo<&eng::SpriteRenderer::color>(*r, color, 1.2f);
}

template <class S>
void PiecedRingOf<S>::CleanUp() {
    this->cancelInvoke();
    eng::killTweens(this->gameObject());
    ringColors.clear();
    ringColors.shrink_to_fit();
    self().levelController = nullptr;
    this->gameObject().engine().destroy(&this->gameObject());
}

template <class S>
void PiecedRingOf<S>::CleanUpWithAnim() {
    this->cancelInvoke();
    eng::killTweens(this->gameObject());
    eng::Ref<S> keep(&self());
    eng::scaleTo(this->gameObject(), {2, 2, 2}, 1.0f, {.onComplete = [keep] {
                     if (auto* r = keep.get()) r->CleanUp();
                 }});
}
