/*
 * Answers which object the pointer would touch at a point and, the other way round, finds a point
 * where a press would land on a given object. The hit test walks the interface trees and the climb
 * to a button starts from its result; the point search runs candidates through both, so a point it
 * returns has passed the same test as a press there. No result is kept between calls, so each hit
 * test walks again.
 */
#include "engine/ui/InterfaceQuery.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceWalker.h"
#include "engine/ui/Text.h"

namespace eng {

namespace {

bool inSubtree(const GameObject* o, const GameObject* root) {
    ++frameCounters().hierarchyWalks;
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

bool onCanvas(const Engine& e, Vec2 p) {
    const ScreenShape& s = e.screen();
    return p.x >= s.x && p.y >= s.y && p.x <= s.x + s.width && p.y <= s.y + s.height;
}

}  // namespace

bool InterfaceQuery::takesPointer(const UiNode& n) {
    if (!n.blocksRaycasts) return false;
    for (auto& c : n.object->components()) {
        const Component* p = c.get();
        if (p->destroyed() || !p->enabled()) continue;
        if (auto* img = p->as<Image>(); img && img->raycastTarget) return true;
        if (auto* txt = p->as<Text>(); txt && txt->raycastTarget) return true;
    }
    return false;
}

// The size comes only from a button on this same object, and is gathered before the test because
// components may be in either order. With a touchSize of 80 by 80, a 40 by 40 button takes presses
// up to 40 units from its centre along each axis.
bool InterfaceQuery::takesPointerAt(const UiNode& n, Vec2 p) {
    if (!n.blocksRaycasts) return false;
    bool takes = false;
    Vec2 least{0, 0};
    for (auto& c : n.object->components()) {
        const Component* q = c.get();
        if (q->destroyed() || !q->enabled()) continue;
        if (auto* img = q->as<Image>(); img && img->raycastTarget) takes = true;
        else if (auto* txt = q->as<Text>(); txt && txt->raycastTarget) takes = true;
        else if (auto* button = q->as<Button>()) least = button->touchSize;
    }
    return takes && n.frame.pressContains(p, least);
}

// Each taker replaces the one before, so the last visited wins; null when nothing takes the point.
GameObject* InterfaceQuery::hit(Engine& e, Vec2 p) {
    GameObject* top = nullptr;
    InterfaceWalker::walk(e, [&](const UiNode& n) {
        if (takesPointerAt(n, p)) top = n.object;
    });
    return top;
}

// A disabled button is passed over and the climb goes on, but one that is not interactable is
// still returned.
Button* InterfaceQuery::buttonFor(GameObject* element) {
    ++frameCounters().hierarchyWalks;
    for (GameObject* o = element; o; o = o->parent())
        if (Button* b = o->getComponent<Button>(); b && b->enabled()) return b;
    return nullptr;
}

GameObject* InterfaceQuery::findByName(Engine& e, std::string_view name) {
    if (GameObject* o = e.find(name)) return o;
    return e.findAny(name);
}

// Writes `out` only on success. With no button above the target, `wanted` is null and the hit must
// have none either; a nested button's area is refused.
bool InterfaceQuery::clickPoint(GameObject& target, Vec2& out) {
    if (!target.activeInHierarchy()) return false;
    Engine& e = target.engine();
    Button* wanted = buttonFor(&target);
    // The frames of what takes the pointer in the target's subtree, front to back.
    std::vector<UiFrame> frames;
    InterfaceWalker::walkFrom(target, [&](const UiNode& n) {
        if (takesPointer(n)) frames.push_back(n.frame);
    });
    auto reaches = [&](Vec2 p) {
        if (!onCanvas(e, p)) return false;
        GameObject* h = hit(e, p);
        return h && inSubtree(h, &target) && buttonFor(h) == wanted;
    };
    // Centres first, then ever finer grids over each rectangle.
    for (int grid : {1, 3, 5, 9, 17}) {
        for (auto it = frames.rbegin(); it != frames.rend(); ++it) {
            Rect r = it->localRect();
            for (int i = 0; i < grid; ++i)
                for (int j = 0; j < grid; ++j) {
                    // Samples cell centres: a grid of 3 tries 1/6, 1/2 and 5/6 of each side. A
                    // rectangle that is never reached costs up to 405 points over the five grids.
                    Vec2 local{r.x + r.width * (float(i) + 0.5f) / float(grid), r.y + r.height * (float(j) + 0.5f) / float(grid)};
                    Vec2 p = it->matrix.apply(local);
                    if (reaches(p)) {
                        out = p;
                        return true;
                    }
                }
        }
    }
    return false;
}

// The first reachable namesake wins; `why` is left untouched on success.
bool InterfaceQuery::clickPoint(Engine& e, std::string_view name, Vec2& out, std::string& why) {
    std::vector<GameObject*> named;
    e.forEachObject([&](GameObject& o) {
        if (o.name == name) named.push_back(&o);
    });
    bool anyActive = false;
    for (GameObject* o : named) {
        if (!o->activeInHierarchy()) continue;
        anyActive = true;
        if (clickPoint(*o, out)) return true;
    }
    // Appended piece by piece: g++ 12 warns falsely about "literal" + std::string at -O3.
    why.clear();
    if (named.empty()) why.append("no interface element named '").append(name).append("'");
    else if (!anyActive) why.append("'").append(name).append("' is not active");
    else why.append("'").append(name).append("' cannot be reached by the pointer (covered, or nothing on it takes the pointer)");
    return false;
}

void InterfaceQuery::syncLayout(Engine& e) {
    InterfaceWalker::walk(e, [](const UiNode&) {});
}

}  // namespace eng
