#include "engine/ui/UiFrame.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng {

UiFrame UiFrame::layout(GameObject& o, const UiFrame& parent) {
    RectTransform* rt = o.getComponent<RectTransform>();
    if (!rt) return UiFrame{};
    bool covers = false;
    if (parent.reference)
        if (Canvas* c = o.getComponent<Canvas>(); c && c->enabled()) covers = true;
    Vec2 size, localPos;
    rt->place(parent, covers, size, localPos);
    const Transform& t = o.transform;
    UiFrame f;
    f.size = size;
    f.pivot = rt->pivot;
    f.matrix = parent.matrix * Affine2::trs(localPos, t.localRotation, {t.localScale.x, t.localScale.y});
    f.origin = parent.origin + localPos;
    f.reference = false;
    return f;
}

bool UiFrame::contains(Vec2 p) const {
    const Affine2& m = matrix;
    float det = m.a * m.d - m.c * m.b;
    if (std::fabs(det) < 1e-12f) return false;
    float x = p.x - m.tx, y = p.y - m.ty;
    Vec2 local{(m.d * x - m.c * y) / det, (-m.b * x + m.a * y) / det};
    return localRect().contains(local);
}

UiFrame UiFrame::of(GameObject& o) {
    ++frameCounters().hierarchyWalks;
    return through(o);
}

UiFrame UiFrame::through(GameObject& o) {
    if (!o.getComponent<RectTransform>()) return UiFrame{};
    UiFrame parent = o.parent() ? through(*o.parent()) : UiFrame{};
    return layout(o, parent);
}

}  // namespace eng
