/*
 * Shows three digits for a second each before play goes on, then hands over to
 * play::CountdownEnded. Enabling the object starts the count: where the animator has the countdown
 * state, that state plays and its closing event reaches AnimEnd by name through the call table;
 * otherwise a sequence waits the same length and calls AnimEnd itself. The digits' object names
 * tie the builder, its animation tracks and the rewind together, so they must match in all three.
 */
#include "src/ui/_321.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/play/PlayServices.h"

const eng::CallTable* _321::calls() const {
    static const eng::CallTable table{
        eng::call<&_321::AnimEnd>("AnimEnd"),
    };
    return &table;
}

// An animator that lacks the countdown state counts as no animation, since its event would not
// come.
bool _321::HasCountdownAnimation() const {
    auto* anim = gameObject().getComponent<eng::Animator>();
    return anim && anim->hasState(kCountdownState);
}

void _321::onEnable() {
    // An object without the animation still ends its countdown, so a resume never leaves the
    // game frozen at time scale 0.
    if (!HasCountdownAnimation()) startSequence(CountWithoutAnimation());
}

// Hiding the object midway drops the waiting sequence, so it does not end a countdown that was
// taken away.
void _321::onDisable() { stopAllSequences(); }

eng::Sequence _321::CountWithoutAnimation() {
    co_await eng::WaitUnscaled{kCountdownLength};
    AnimEnd();
}

void _321::AnimEnd() { play::CountdownEnded(); }

namespace {
constexpr eng::Color kDigitColor{0.35f, 0.35f, 0.35f, 1};
constexpr float kDigitSize = 150;
}  // namespace

void _321::AddCountdownAnimation(eng::Engine& e, eng::GameObject& o) {
    auto& anim = o.addComponent<eng::Animator>();
    anim.unscaledTime = true;
    anim.defaultState = kCountdownState;
    auto& state = anim.addState(kCountdownState, kCountdownLength);
    const char* names[] = {"Count3", "Count2", "Count1"};
    for (int i = 0; i < 3; ++i) {
        auto& digit = e.createObject(names[i], &o);
        auto& rt = digit.addComponent<eng::RectTransform>();
        rt.sizeDelta = {300, 200};
        auto& label = digit.addComponent<eng::Text>(std::to_string(3 - i), kDigitSize, kDigitColor);
        label.raycastTarget = false;
        digit.setActive(i == 0);

        // Each digit has its second: it pops in large, settles and fades out at the end.
        const float t0 = float(i);
        auto& on = state.track(eng::AnimProperty::Active, names[i]);
        // For i = 1 the keys are off at 0, on at 1 and off at 2; the first digit's on key already
        // stands at 0.
        if (i > 0) on.keyOn(0, false);
        on.keyOn(t0, true).keyOn(t0 + 1, false);
        state.track(eng::AnimProperty::Scale, names[i])
            .withCurve(eng::AnimCurve::Smooth)
            .key(t0, eng::Vec3{1.4f, 1.4f, 1})
            .key(t0 + 0.25f, eng::Vec3{1, 1, 1});
        state.track(eng::AnimProperty::TextAlpha, names[i]).key(t0, 0.0f).key(t0 + 0.12f, 1.0f).key(t0 + 0.8f, 1.0f).key(t0 + 1, 0.0f);
    }
    // The last digit ends at 2 + 1 = 3 s, the state's length, so another number of digits needs
    // another kCountdownLength.
    state.event(kCountdownLength, "AnimEnd");
}

// Puts back the three things the tracks change: active state, scale and text alpha. Digits that
// are not found are skipped.
void _321::RewindDigits(eng::GameObject& o) {
    const char* names[] = {"Count3", "Count2", "Count1"};
    for (int i = 0; i < 3; ++i) {
        eng::GameObject* digit = o.findChild(names[i]);
        if (!digit) continue;
        digit->setActive(i == 0);
        digit->transform.localScale = {1, 1, 1};
        if (auto* label = digit->getComponent<eng::Text>()) label->color.a = 1;
    }
}

_321& Build321(eng::Engine& e, eng::GameObject& canvas) {
    auto& o = e.createObject("_321", &canvas);
    auto& rt = o.addComponent<eng::RectTransform>();
    rt.sizeDelta = {300, 200};
    _321::AddCountdownAnimation(e, o);
    auto& countdown = o.addComponent<_321>();
    o.setActive(false);
    return countdown;
}
