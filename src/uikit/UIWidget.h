#pragma once
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// A scene reference to one interface element: its object and the widgets on it. The controllers
// read and set the element through these; an element that lacks a widget reads as its default and
// ignores what is set on it.
struct UIWidget {
    eng::ObjectRef object;
    eng::Ref<eng::RectTransform> rect;
    eng::Ref<eng::Text> label;
    eng::Ref<eng::Image> image;
    eng::Ref<eng::CanvasGroup> group;
    eng::Ref<eng::Button> button;

    // Takes the widgets that the object carries.
    void Bind(eng::GameObject& o) {
        object = &o;
        rect = o.getComponent<eng::RectTransform>();
        label = o.getComponent<eng::Text>();
        image = o.getComponent<eng::Image>();
        group = o.getComponent<eng::CanvasGroup>();
        button = o.getComponent<eng::Button>();
    }

    bool active() const { return object && object->activeSelf(); }
    // Active with every parent: visible in the scene.
    bool shown() const { return object && object->activeInHierarchy(); }
    void setActive(bool on) const {
        if (object) object->setActive(on);
    }
    // Drawn over its siblings from now on.
    void setAsLastSibling() const {
        if (object) object->setAsLastSibling();
    }

    std::string text() const { return label ? label->text : std::string(); }
    void setText(std::string_view s) const {
        if (label && label->text != s) label->text.assign(s);
    }

    // The colour of the text, else of the image.
    eng::Color color() const {
        if (label) return label->color;
        if (image) return image->color;
        return eng::Color::white();
    }
    void setColor(eng::Color c) const {
        if (label) label->color = c;
        if (image) image->color = c;
    }
    // A group's alpha, else the colour's.
    float alpha() const { return group ? group->alpha : color().a; }
    void setAlpha(float a) const {
        a = eng::clamp01(a);
        if (group) {
            group->alpha = a;
            return;
        }
        eng::Color c = color();
        c.a = a;
        setColor(c);
    }

    // A button's own flag, else the group's.
    bool interactable() const {
        if (button) return button->interactable;
        return group ? group->interactable : true;
    }
    void setInteractable(bool on) const {
        if (button) button->interactable = on;
        if (group) group->interactable = on;
    }

    float fill() const { return image ? image->fillAmount() : 1.0f; }
    void setFill(float v) const {
        if (image) image->setFillAmount(v);
    }

    eng::Vec2 anchoredPosition() const { return rect ? rect->anchoredPosition : eng::Vec2{}; }
    void setAnchoredPosition(eng::Vec2 p) const {
        if (rect) rect->anchoredPosition = p;
    }

    eng::Vec3 scale() const { return object ? object->transform.localScale : eng::Vec3{1, 1, 1}; }
    void setScale(eng::Vec3 s) const {
        if (object) object->transform.localScale = s;
    }

    // Tweens of the element. Each is keyed by the part it moves (the object for scale, shake and
    // position, the widget for alpha, colour and anchored position), so KillTweens() stops them
    // all. On an element without the part they do nothing and never call back.
    void KillTweens() const;
    // The group's alpha, else the text's and the image's; the callback comes once.
    void FadeTo(float alpha, float duration, eng::TweenOptions opt = {}) const;
    // The colour of the image, else of the text.
    void ColorTo(eng::Color to, float duration, eng::TweenOptions opt = {}) const;
    void ScaleTo(eng::Vec3 to, float duration, eng::TweenOptions opt = {}) const;
    // The anchored height (relative in opt: an offset from where it starts).
    void MoveYTo(float y, float duration, eng::TweenOptions opt = {}) const;
    void AnchoredTo(eng::Vec2 to, float duration, eng::TweenOptions opt = {}) const;
    // The transform's local x (the pivot's offset from the parent's pivot).
    void LocalXTo(float x, float duration, eng::TweenOptions opt = {}) const;
    // Shakes the scale; with resetScale it is set to 1 when the shake ends.
    void ShakeScale(float duration, float strength, bool resetScale = false) const;
};
