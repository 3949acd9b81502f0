// The states the engine keeps for each object instead of walking its parents on every question
// (in play, inside a template, below a canvas, below a layout rectangle), the search of the
// engine's own component classes by kind, and the per-frame lists.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FrameCounters.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace eng;

namespace {

// What the kept states must equal, worked out by walking up as the engine once did.
bool walkInPlay(const GameObject& o) {
    // The walk starts at the object itself, so its own switch counts like a parent's. Only the
    // object's own destroyed state is asked, after the chain has passed.
    for (const GameObject* p = &o; p; p = p->parent())
        if (!p->activeSelf() || p->isTemplate()) return false;
    return !o.destroyed();
}
bool walkInTemplate(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (p->isTemplate()) return true;
    return false;
}
// A disabled canvas does not count, but the walk goes on past it and may find an enabled one
// higher up.
bool walkInCanvas(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (auto* c = p->getComponent<Canvas>(); c && c->enabled()) return true;
    return false;
}
// Here presence is enough: unlike the canvas walk, this one does not ask whether the component is
// enabled.
bool walkLayout(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (p->getComponent<RectTransform>() || p->getComponent<CanvasGroup>()) return true;
    return false;
}

TEST(HierarchyState, KeptStatesMatchAWalkUpAfterEveryChange) {
    // Fixed seeds make a failure repeatable: the trace below names the seed and step to run again.
    for (unsigned seed = 1; seed <= 20; ++seed) {
        Engine engine;
        std::mt19937 rng(seed);
        // Gives 0 to n - 1, so n must not be 0. A plain remainder is used because the output of
        // mt19937 is fixed by the standard, while that of the library's distributions is not.
        auto pick = [&](size_t n) { return size_t(rng() % n); };
        std::vector<GameObject*> objs;
        for (int i = 0; i < 4; ++i) objs.push_back(&engine.createObject("root" + std::to_string(i)));
        objs.push_back(&engine.createTemplate("template"));
        for (int step = 0; step < 300; ++step) {
            // The list holds plain pointers, so destroyed objects leave it before one can be
            // picked again and before a later step runs a frame.
            std::erase_if(objs, [](GameObject* o) { return o->destroyed(); });
            if (objs.empty()) break;
            GameObject* o = objs[pick(objs.size())];
            switch (pick(9)) {
                case 0:
                    objs.push_back(&engine.createObject("child", o));
                    break;
                case 1:
                    o->setActive(!o->activeSelf());
                    break;
                case 2: {
                    // May be the object itself or one of its own descendants. One time in four it
                    // is ignored and the object becomes a root.
                    GameObject* p = objs[pick(objs.size())];
                    o->setParent(pick(4) == 0 ? nullptr : p);  // a cycle is refused
                    break;
                }
                case 3:
                    // Copying stops at 60 listed objects, which bounds the work of the check after
                    // each step. Half of the copies become roots, the others go below a random
                    // object.
                    if (objs.size() < 60)
                        if (GameObject* copy = engine.instantiate(*o, pick(2) ? nullptr : objs[pick(objs.size())]))
                            objs.push_back(copy);
                    break;
                case 4:
                    // The first visit adds a canvas and later ones toggle it, so chains with
                    // disabled canvases come up too.
                    if (auto* c = o->getComponent<Canvas>()) c->setEnabled(!c->enabled());
                    else o->addComponent<Canvas>();
                    break;
                case 5:
                    if (auto* g = o->getComponent<CanvasGroup>(); g && pick(2)) engine.destroy(g);
                    else o->addComponent<RectTransform>();
                    break;
                case 6:
                    if (auto* c = o->getComponent<Canvas>()) engine.destroy(c);
                    else o->addComponent<CanvasGroup>();
                    break;
                case 7:
                    // Happens in about one step of 72 (1/9 times 1/8), some four times in 300
                    // steps, so the tree loses branches without soon dying out.
                    if (pick(8) == 0) engine.destroy(o);
                    break;
                case 8:
                    // Frames run only now and then, so the states are compared both right after a
                    // change and after the engine has had a frame to settle it.
                    engine.frame({});
                    break;
            }
            // Everything is compared, not just the object changed, because one change can alter
            // the state of all its descendants.
            for (GameObject* x : objs) {
                // An object destroyed in this step stays listed until the next one begins.
                if (x->destroyed()) continue;
                SCOPED_TRACE("seed " + std::to_string(seed) + " step " + std::to_string(step));
                ASSERT_EQ(x->activeInHierarchy(), walkInPlay(*x));
                ASSERT_EQ(x->insideTemplate(), walkInTemplate(*x));
                ASSERT_EQ(x->canvasInChain(), walkInCanvas(*x));
                ASSERT_EQ(x->hasCanvasGroup(), x->getComponent<CanvasGroup>() != nullptr);
                // Kept a little wide (a removed rectangle may leave it set), never narrow.
                if (walkLayout(*x)) {
                    ASSERT_TRUE(x->layoutInChain());
                }
                if (auto* c = x->getComponent<Canvas>()) {
                    // The walk starts at the parent, since starting at x would count its own
                    // canvas. A canvas below only disabled ones is therefore still a root.
                    ASSERT_EQ(c->isRoot(), !x->parent() || !walkInCanvas(*x->parent()));
                }
            }
        }
    }
}

// A game class derived from one of the engine's: found as the engine class by kind, and as
// itself by casting.
class Badge : public Image {
public:
    std::unique_ptr<Component> clone() const override { return std::make_unique<Badge>(*this); }
    const char* typeName() const override { return "Badge"; }
};

class Marker : public ComponentOf<Marker> {
public:
    const char* typeName() const override { return "Marker"; }
};

TEST(HierarchyState, TheEngineClassesAreFoundByKindWithoutACast) {
    Engine engine;
    GameObject& o = engine.createObject("o");
    auto& first = o.addComponent<Image>();
    auto& second = o.addComponent<Image>();
    auto& badge = o.addComponent<Badge>();
    o.addComponent<Marker>();
    // A copy taken after the components were added, so the comparisons below cover the searches
    // alone.
    FrameCounters before = frameCounters();
    EXPECT_EQ(o.getComponent<Image>(), &first);
    EXPECT_EQ(o.getComponent<Canvas>(), nullptr);
    // Neither the search that succeeds nor the one that finds nothing may cost a cast.
    EXPECT_EQ(frameCounters().casts, before.casts);
    // A destroyed one is passed over at once, as a cast search would.
    engine.destroy(&first);
    EXPECT_EQ(o.getComponent<Image>(), &second);
    // With both plain images gone, the derived Badge is the next match for Image.
    engine.destroy(&second);
    EXPECT_EQ(o.getComponent<Image>(), &badge);
    EXPECT_EQ(badge.as<Image>(), &badge);
    EXPECT_EQ(o.getComponent<Badge>(), &badge);
    EXPECT_NE(o.getComponent<Marker>(), nullptr);
    // Classes of the game are searched by casting, and counted.
    EXPECT_GT(frameCounters().casts, before.casts);
}

// The calls land here in the order they are made, across all objects, which counters inside each
// component could not show.
std::vector<std::string> g_calls, g_fixed;

struct Ticking : ComponentOf<Ticking> {
    explicit Ticking(std::string n = "") : id(std::move(n)) {}
    std::string id;
    const char* typeName() const override { return "Ticking"; }
    void update() override { g_calls.push_back(id); }
    void fixedUpdate() override { g_fixed.push_back(id); }
};
// Its per-frame call comes from its base class.
struct TickingToo : Ticking {
    using Ticking::Ticking;
    // Needed because the test instantiates a template holding this class: the copy must be a
    // TickingToo, not just its base.
    std::unique_ptr<Component> clone() const override { return std::make_unique<TickingToo>(*this); }
};

// The physics steps of some frames, each calling `order` once.
bool stepsOf(const std::vector<std::string>& calls, const std::vector<std::string>& order) {
    // No calls at all is a failure, as it would prove nothing, and so is a broken round: with
    // three names in order, 6 calls are two steps and 7 are refused. The order must not be empty,
    // or the remainder would divide by zero.
    if (calls.empty() || calls.size() % order.size()) return false;
    for (size_t i = 0; i < calls.size(); ++i)
        if (calls[i] != order[i % order.size()]) return false;
    return true;
}

TEST(HierarchyState, OnlyComponentsWithAPerFrameCallAreCalledInCreationOrder) {
    g_calls.clear();
    Engine engine;
    GameObject& a = engine.createObject("a");
    a.addComponent<Marker>();
    a.addComponent<Ticking>("a");
    GameObject& t = engine.createTemplate("t");
    t.addComponent<Marker>();
    t.addComponent<TickingToo>("copy");
    engine.createObject("b").addComponent<TickingToo>("b");
    // These frames run before the later objects exist, so the copy and c have to join lists
    // already in use. What they log is cleared below.
    for (int i = 0; i < 3; ++i) engine.frame({});
    // The copy ranks by when it is made, after b, although its template is older than b. The
    // template's own component must not be called.
    engine.instantiate(t);
    GameObject& c = engine.createObject("c");
    c.addComponent<Marker>();
    c.addComponent<Ticking>("c").setEnabled(false);
    g_calls.clear();
    g_fixed.clear();
    for (int i = 0; i < 2; ++i) engine.frame({});
    // Updates come once per frame and can be listed exactly; the number of physics steps in two
    // frames is left open, so those go through stepsOf.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "b", "copy", "a", "b", "copy"}));
    EXPECT_TRUE(stepsOf(g_fixed, {"a", "b", "copy"}));
    // c takes its place by creation, last, even though it is enabled only now, and a drops out
    // without disturbing the others.
    c.getComponent<Ticking>()->setEnabled(true);
    a.setActive(false);
    g_calls.clear();
    g_fixed.clear();
    for (int i = 0; i < 2; ++i) engine.frame({});
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b", "copy", "c", "b", "copy", "c"}));
    EXPECT_TRUE(stepsOf(g_fixed, {"b", "copy", "c"}));
}

}  // namespace
