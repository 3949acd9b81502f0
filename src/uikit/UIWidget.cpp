#include "src/uikit/UIWidget.h"

#include <utility>

namespace {
constexpr float kShakeVibrato = 10;
constexpr float kShakeRandomness = 90;
}  // namespace

void UIWidget::KillTweens() const {
    if (auto* o = object.get()) eng::killTweens(*o);
    if (auto* c = rect.get()) eng::killTweens(*c);
    if (auto* c = label.get()) eng::killTweens(*c);
    if (auto* c = image.get()) eng::killTweens(*c);
    if (auto* c = group.get()) eng::killTweens(*c);
}

void UIWidget::FadeTo(float alpha, float duration, eng::TweenOptions opt) const {
    if (auto* g = group.get()) {
        eng::fieldTo<&eng::CanvasGroup::alpha>(*g, alpha, duration, std::move(opt));
        return;
    }
    eng::Text* t = label.get();
    eng::Image* i = image.get();
    if (t && i) {
        eng::TweenOptions quiet = opt;
        quiet.onComplete = nullptr;
        eng::fadeTo<&eng::Image::color>(*i, alpha, duration, std::move(quiet));
    }
    if (t) eng::fadeTo<&eng::Text::color>(*t, alpha, duration, std::move(opt));
    else if (i) eng::fadeTo<&eng::Image::color>(*i, alpha, duration, std::move(opt));
}

void UIWidget::ColorTo(eng::Color to, float duration, eng::TweenOptions opt) const {
    if (auto* i = image.get()) eng::fieldTo<&eng::Image::color>(*i, to, duration, std::move(opt));
    else if (auto* t = label.get()) eng::fieldTo<&eng::Text::color>(*t, to, duration, std::move(opt));
}

void UIWidget::ScaleTo(eng::Vec3 to, float duration, eng::TweenOptions opt) const {
    if (auto* o = object.get()) eng::scaleTo(*o, to, duration, std::move(opt));
}

void UIWidget::MoveYTo(float y, float duration, eng::TweenOptions opt) const {
    auto* r = rect.get();
    if (!r) return;
    auto binding = eng::TweenBinding::fast(
        1, r, [](void* p, float* out) { out[0] = static_cast<eng::RectTransform*>(p)->anchoredPosition.y; },
        [](void* p, const float* in) { static_cast<eng::RectTransform*>(p)->anchoredPosition.y = in[0]; });
    eng::startTween(eng::tweenTarget(*r), binding, eng::TweenValue(y), duration, std::move(opt));
}

void UIWidget::AnchoredTo(eng::Vec2 to, float duration, eng::TweenOptions opt) const {
    if (auto* r = rect.get()) eng::fieldTo<&eng::RectTransform::anchoredPosition>(*r, to, duration, std::move(opt));
}

void UIWidget::LocalXTo(float x, float duration, eng::TweenOptions opt) const {
    auto* o = object.get();
    if (!o) return;
    auto binding = eng::TweenBinding::fast(
        1, o, [](void* p, float* out) { out[0] = static_cast<eng::GameObject*>(p)->transform.localPosition.x; },
        [](void* p, const float* in) { static_cast<eng::GameObject*>(p)->transform.localPosition.x = in[0]; });
    eng::startTween(eng::tweenTarget(*o), binding, eng::TweenValue(x), duration, std::move(opt));
}

void UIWidget::ShakeScale(float duration, float strength, bool resetScale) const {
    auto* o = object.get();
    if (!o) return;
    eng::shakeScale(*o, duration, {strength, strength, strength}, kShakeVibrato, kShakeRandomness, true);
    if (!resetScale) return;
    // Keyed by the object like the shake, so killing the shake drops the reset too.
    eng::delayedCall(eng::tweenTarget(*o), duration, [ref = object] {
        if (auto* target = ref.get()) target->transform.localScale = {1, 1, 1};
    });
}
