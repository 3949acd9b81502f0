/*
 * Works out an object's node from its parent's: the frame is laid out in the parent's frame, then
 * the groups on the object narrow what it inherited. A query for a single object climbs to the top
 * of its tree first and applies the same step on the way back down.
 */
#include "engine/ui/InterfaceWalker.h"

#include "engine/ui/CanvasGroup.h"

namespace eng {

UiNode InterfaceWalker::child(GameObject& o, const UiNode& parent) {
    UiNode n;
    n.object = &o;
    n.canvas = parent.canvas;
    n.frame = UiFrame::layout(o, parent.frame);
    n.alpha = parent.alpha;
    n.interactable = parent.interactable;
    n.blocksRaycasts = parent.blocksRaycasts;
    if (!o.hasCanvasGroup()) return n;
    for (auto& c : o.components()) {
        auto* g = c->as<CanvasGroup>();
        if (!g || g->destroyed() || !g->enabled()) continue;
        // Alphas multiply down the tree: 0.5 inside 0.5 gives 0.25.
        n.alpha *= g->alpha;
        n.interactable = n.interactable && g->interactable;
        n.blocksRaycasts = n.blocksRaycasts && g->blocksRaycasts;
    }
    return n;
}

UiNode InterfaceWalker::screenNode(const Engine& e) {
    UiNode n;
    n.frame = UiFrame::screen(e);
    return n;
}

UiNode InterfaceWalker::nodeOf(GameObject& o) {
    ++frameCounters().hierarchyWalks;
    return nodeAbove(o);
}

UiNode InterfaceWalker::nodeAbove(GameObject& o) {
    UiNode above = o.parent() ? nodeAbove(*o.parent()) : screenNode(o.engine());
    // The outermost enabled canvas is kept, so a nested one does not replace it.
    if (!above.canvas)
        if (Canvas* c = o.getComponent<Canvas>(); c && c->enabled()) above.canvas = c;
    return child(o, above);
}

}  // namespace eng
