#pragma once
// Small helpers the interface's files share: the menu's eases, a sound by name and a widget's
// panel behaviour. Internal to the interface code and the game controller.
#include <functional>
#include <utility>

#include "engine/tween/Tweens.h"
#include "src/access/AccessSettings.h"
#include "src/startup/AudioController.h"
#include "src/themes/DayNightThemeController.h"
#include "src/themes/NightLook.h"
#include "src/uikit/GModeUI.h"
#include "src/uikit/UIWidget.h"

namespace uitweens {

// The menu's elastic slide: out-elastic with amplitude 0.3 and period 0.5 s. Like every elastic
// of the interface, it comes to rest without overshoot when the player asked for reduced motion.
inline eng::TweenOptions E1(float delay = 0) { return AccessSettings::Swell(0.3f, 0.5f, delay); }

inline eng::TweenOptions Elastic(float amplitude, float period) { return AccessSettings::Swell(amplitude, period); }

inline eng::TweenOptions After(float delay, std::function<void()> done = {}) {
    eng::TweenOptions o;
    o.delay = delay;
    o.onComplete = std::move(done);
    return o;
}

inline void PlayEffect(const char* name, float volume) {
    if (AudioController::instance) AudioController::instance->PlayEffect(name, volume);
}

inline GModeUI* PanelOf(const UIWidget& w) {
    auto* o = w.object.get();
    return o ? o->getComponent<GModeUI>() : nullptr;
}

inline void ShowPanel(GModeUI* p) {
    if (p) p->Show();
}

inline void HidePanel(GModeUI* p) {
    if (p) p->Hide();
}

// The panel behaviour of an element, or plain switching where it has none.
inline void ShowElement(const UIWidget& w) {
    if (auto* p = PanelOf(w)) p->Show();
    else w.setActive(true);
}

inline void HideElement(const UIWidget& w) {
    if (auto* p = PanelOf(w)) p->Hide();
    else w.setActive(false);
}

// A colour an element takes in the day look, with its night counterpart, for the look now.
inline void SetLookColor(const UIWidget& w, eng::Color day) {
    if (auto* o = w.object.get()) DayNightThemeController::SetLookColors(*o, day, NightLook::InkOr(day));
}

}  // namespace uitweens
