#include "src/uikit/WideLayout.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

WideLayout& WideLayout::On(eng::GameObject& o) {
    if (auto* own = o.getComponent<WideLayout>()) return *own;
    return o.addComponent<WideLayout>();
}

void WideLayout::update() {
    const bool wide = gameObject().engine().screen().isWide();
    // Upright from the start, the objects stand as they were built.
    if (applied_ == -1 && !wide) {
        applied_ = 0;
        return;
    }
    if (applied_ != int(wide)) apply(wide);
}

void WideLayout::apply(bool wide) {
    applied_ = int(wide);
    for (Entry& e : entries_)
        if (eng::RectTransform* r = e.rect.get()) put(*r, wide ? e.wide : e.upright);
    for (Picture& p : pictures_)
        if (eng::Image* i = p.image.get()) i->sprite = wide ? p.wide : p.upright;
}

void WideLayout::put(eng::RectTransform& r, const Place& p) {
    r.anchorMin = p.anchorMin;
    r.anchorMax = p.anchorMax;
    r.pivot = p.pivot;
    r.anchoredPosition = p.anchoredPosition;
    r.sizeDelta = p.sizeDelta;
}

WideLayout::Place WideLayout::PlaceOf(eng::GameObject& o) {
    Place p;
    if (auto* r = o.getComponent<eng::RectTransform>())
        p = {r->anchorMin, r->anchorMax, r->pivot, r->anchoredPosition, r->sizeDelta};
    return p;
}

void WideLayout::move(eng::GameObject& o, eng::Vec2 pos) {
    Place p = PlaceOf(o);
    p.anchoredPosition = pos;
    place(o, p);
}

void WideLayout::place(eng::GameObject& o, eng::Vec2 pos, eng::Vec2 size) {
    Place p = PlaceOf(o);
    p.anchoredPosition = pos;
    p.sizeDelta = size;
    place(o, p);
}

void WideLayout::place(eng::GameObject& o, eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size) {
    Place p = PlaceOf(o);
    p.anchorMin = p.anchorMax = anchor;
    p.anchoredPosition = pos;
    p.sizeDelta = size;
    place(o, p);
}

void WideLayout::place(eng::GameObject& o, const Place& wide) {
    auto* r = o.getComponent<eng::RectTransform>();
    if (!r) return;
    entries_.push_back({r, PlaceOf(o), wide});
    // Added after the screen turned wide: it takes its place at once.
    if (applied_ == 1) put(*r, wide);
}

void WideLayout::addPicture(eng::Image& image, std::string wideSprite) {
    pictures_.push_back({&image, image.sprite, std::move(wideSprite)});
    if (applied_ == 1) image.sprite = pictures_.back().wide;
}
