/*
 * Creates an interface object as a child through the parent's engine and gives it a RectTransform
 * that places it; a picture or a label is a component added to such an object afterwards. The
 * references returned let the caller go on adjusting what was made.
 */
#include "engine/ui/WidgetBuild.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"

namespace eng::widgets {

GameObject& node(GameObject& parent, std::string name, Vec2 anchor, Vec2 pos, Vec2 size, Vec2 pivot) {
    auto& o = parent.engine().createObject(std::move(name), &parent);
    auto& rt = o.addComponent<RectTransform>();
    rt.setAnchors(anchor);
    rt.pivot = pivot;
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return o;
}

GameObject& fill(GameObject& parent, std::string name, float margin) {
    auto& o = parent.engine().createObject(std::move(name), &parent);
    o.addComponent<RectTransform>().stretch(margin, margin, margin, margin);
    return o;
}

Image& picture(GameObject& o, const std::string& sprite, Color c, bool takesPointer) {
    auto& img = o.addComponent<Image>(c, sprite);
    // A plain rectangle has no proportions of its own to keep, so it is free to fill its box.
    img.preserveAspect = !sprite.empty();
    img.raycastTarget = takesPointer;
    return img;
}

Text& label(GameObject& o, const char* text, float size, Color c, TextAlign align) {
    auto& t = o.addComponent<Text>(text, size, c);
    t.alignment = align;
    t.raycastTarget = false;
    return t;
}

}  // namespace eng::widgets
