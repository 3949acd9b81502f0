#pragma once
// Walks the drawn interface: every active object of every root canvas in play, in painter's order
// (canvases by sort order, then each tree parent first, children in order). The draw, the hit test
// and the queries all walk the same way, so what is on top is the same for all of them.
#include "engine/core/Engine.h"
#include "engine/render/DrawRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiNode.h"

namespace eng {

class InterfaceWalker {
public:
    // f(const UiNode&) for each active object, painter's order. Allocates nothing.
    template <class F>
    static void walk(Engine& e, F&& f) {
        DrawRegistry& reg = DrawRegistry::of(e);
        reg.sortCanvases();
        for (size_t i = 0; i < reg.canvases.size(); ++i) {
            Canvas* c = reg.canvases[i];
            if (!c->isActiveAndEnabled() || !c->isRoot()) continue;
            GameObject& root = c->gameObject();
            // Only layout rectangles and widget groups above a canvas change what it sits in.
            GameObject* p = root.parent();
            UiNode above = p && p->layoutInChain() ? nodeOf(*p) : screenNode(e);
            above.canvas = c;
            visit(root, above, f);
        }
    }

    // The walk of one subtree from its root object (which must be active in the hierarchy for
    // anything to be visited).
    template <class F>
    static void walkFrom(GameObject& root, F&& f) {
        if (!root.activeInHierarchy()) return;
        UiNode above = root.parent() ? nodeOf(*root.parent()) : screenNode(root.engine());
        visit(root, above, f);
    }

    // What a walk would see at this object, computed from its parents.
    static UiNode nodeOf(GameObject& o);
    // What stands above a root object: the whole screen.
    static UiNode screenNode(const Engine& e);
    // The node of `o` inside a parent node.
    static UiNode child(GameObject& o, const UiNode& parent);

private:
    static UiNode nodeAbove(GameObject& o);
    template <class F>
    static void visit(GameObject& o, const UiNode& parent, F& f) {
        if (!o.activeSelf() || o.destroyed()) return;
        UiNode n = child(o, parent);
        f(static_cast<const UiNode&>(n));
        const auto& kids = o.children();
        for (size_t i = 0; i < kids.size(); ++i) visit(*kids[i], n, f);
    }
};

}  // namespace eng
