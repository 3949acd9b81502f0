/*
 * Recolours one part of an object when the look switches between day and night. While enabled, the
 * component is subscribed to both events of MyEventManager; an event only records the start and
 * end colours in Begin. The painting happens in fixedUpdate, which reads the shared progress from
 * DayNightController, so parts that heard the same switch move in step. Colour changes to the part
 * go through Apply, which decides what happens to the alpha.
 */
#include "src/themes/DayNightThemeController.h"

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/themes/DayNightController.h"
#include "src/themes/MyEventManager.h"

namespace {
eng::Color Lerp(eng::Color a, eng::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

eng::Color WithAlpha(eng::Color c, float a) {
    c.a = a;
    return c;
}
}  // namespace

DayNightThemeController& DayNightThemeController::Add(eng::GameObject& o, ObjectType type, eng::Color day, eng::Color night) {
    // The fields are filled after addComponent returns, so an onEnable that ran inside it would
    // still see ObjectType::None and paint nothing. That is why the colour is applied again below.
    auto& c = o.addComponent<DayNightThemeController>();
    c.objectType = type;
    c.DayColor = day;
    c.NightColor = night;
    // Added to an object already in play: take the look now.
    if (c.isActiveAndEnabled()) c.Apply(DayNightController::isNightMode ? night : day, c.PresentOutline(), true);
    return c;
}

void DayNightThemeController::SetLookColors(eng::GameObject& o, eng::Color day, eng::Color night) {
    eng::Color now = DayNightController::isNightMode ? night : day;
    if (auto* c = o.getComponent<DayNightThemeController>()) {
        c->DayColor = day;
        c->NightColor = night;
        // Ends a blend in progress; otherwise the next fixedUpdate would paint the old FinalColor
        // over the new one.
        c->blending_ = false;
        // The given alpha replaces the part's own here, unlike in a blend. The outline is passed
        // back as it is, so it does not change.
        c->Apply(now, c->PresentOutline(), false);
        return;
    }
    if (auto* t = o.getComponent<eng::Text>()) t->color = now;
    else if (auto* i = o.getComponent<eng::Image>()) i->color = now;
}

void DayNightThemeController::onEnable() {
    // The handlers hold a Ref and test it, because Raise walks a copy of the list and can still
    // call a handler whose owner went away during the same event.
    auto self = eng::Ref<DayNightThemeController>(this);
    MyEventManager::AddDaySelected(ref().packed(), [self] {
        if (auto* c = self.get()) c->DayTheme();
    });
    MyEventManager::AddNightSelected(ref().packed(), [self] {
        if (auto* c = self.get()) c->NightTheme();
    });
    // Comes after the subscriptions, so an object that skips the colouring on activation still
    // follows later switches.
    if (DontApplyOnActivation) return;
    bool night = DayNightController::isNightMode;
    if (objectType == ObjectType::Text && ChangeFontOnly) {
        ApplyFont();
        return;
    }
    // An element keeps its own transparency, as through a blend.
    Apply(night ? NightColor : DayColor, night ? NightOutlineColor : DayOutlineColor, true);
}

void DayNightThemeController::onDisable() {
    MyEventManager::RemoveDaySelected(ref().packed());
    MyEventManager::RemoveNightSelected(ref().packed());
    // A blend cut short is not resumed: onEnable sets the current look directly, unless
    // DontApplyOnActivation is set.
    blending_ = false;
}

void DayNightThemeController::DayTheme() { Begin(DayColor, DayOutlineColor); }

void DayNightThemeController::NightTheme() { Begin(NightColor, NightOutlineColor); }

void DayNightThemeController::Begin(eng::Color to, eng::Color outlineTo) {
    // Every blend starts from the colour the part has now, mid-blend or not.
    if (objectType != ObjectType::None) InitialColor = PresentColor();
    // Read even when UseOutline is off; Apply then ignores the outline.
    initialOutline_ = PresentOutline();
    FinalColor = to;
    finalOutline_ = outlineTo;
    blending_ = true;
}

void DayNightThemeController::fixedUpdate() {
    auto* dn = DayNightController::_instance;
    if (!blending_) return;
    // DayNightController raises the event before it sets IsLerping, but both happen in one call,
    // so the flag is already up at the next fixed step. With no controller, the part goes straight
    // to the end colour.
    if (dn && dn->IsLerping) {
        Step(eng::clamp01(dn->PercentageCompleted));
        return;
    }
    // The switch may finish its blend before or after this object's step: either way the part
    // ends on the new look exactly.
    Step(1);
    blending_ = false;
}

void DayNightThemeController::Step(float t) {
    // Leaves before any colour is worked out, so a text that changes only its font keeps the
    // colour it has.
    if (objectType == ObjectType::Text && ChangeFontOnly) {
        ApplyFont();
        return;
    }
    // The end is the look's colour itself, not a sum that rounds next to it.
    eng::Color full = t >= 1 ? FinalColor : Lerp(InitialColor, FinalColor, t);
    eng::Color outline = t >= 1 ? finalOutline_ : Lerp(initialOutline_, finalOutline_, t);
    // Keeping the alpha lets a text or image fade in or out by other means while its colour
    // blends.
    Apply(full, outline, true);
}

void DayNightThemeController::ApplyFont() {
    auto* t = gameObject().getComponent<eng::Text>();
    if (!t) return;
    // One face is drawn on every platform; the look's face is asked for by name.
    if (FontSize > 0) t->fontSize = float(FontSize);
}

eng::Color DayNightThemeController::PresentColor() const {
    auto& o = gameObject();
    switch (objectType) {
        case ObjectType::Image:
            if (auto* i = o.getComponent<eng::Image>()) return i->color;
            break;
        case ObjectType::Text:
            if (auto* t = o.getComponent<eng::Text>()) return t->color;
            break;
        case ObjectType::Camera:
            if (auto* c = o.getComponent<eng::Camera>()) return c->backgroundColor;
            break;
        case ObjectType::Sprite:
            if (auto* s = o.getComponent<eng::SpriteRenderer>()) return s->color;
            break;
        case ObjectType::None:
            break;
    }
    // Reached when the part has no matching component; the last start colour stands in, and Apply
    // finds nothing to paint either.
    return InitialColor;
}

eng::Color DayNightThemeController::PresentOutline() const {
    auto* t = gameObject().getComponent<eng::Text>();
    // Objects without a text give a clear outline, which is harmless because only the Text case of
    // Apply uses it.
    return t ? t->outlineColor : eng::Color::clear();
}

void DayNightThemeController::Apply(eng::Color c, eng::Color outline, bool keepAlpha) {
    auto& o = gameObject();
    switch (objectType) {
        case ObjectType::Image:
            // Images and texts can keep their own alpha; cameras and sprites below take all four
            // channels whatever keepAlpha says.
            if (auto* i = o.getComponent<eng::Image>()) i->color = keepAlpha ? WithAlpha(c, i->color.a) : c;
            break;
        case ObjectType::Text:
            if (auto* t = o.getComponent<eng::Text>()) {
                t->color = keepAlpha ? WithAlpha(c, t->color.a) : c;
                // The outline takes its alpha from the look's colour, even when the text keeps its
                // own.
                if (UseOutline) t->outlineColor = outline;
            }
            break;
        case ObjectType::Camera:
            if (auto* cam = o.getComponent<eng::Camera>()) cam->backgroundColor = c;
            break;
        case ObjectType::Sprite:
            if (auto* s = o.getComponent<eng::SpriteRenderer>()) s->color = c;
            break;
        case ObjectType::None:
            break;
    }
}
