#include <gtest/gtest.h>

#include <string>

#include "UiTestScene.h"
#include "engine/log/Log.h"
#include "engine/ui/InterfaceQuery.h"

using namespace eng;
using uitest::at;
using uitest::UiScene;

namespace {

// The target of calls bound by name: bindCall finds Close and Mode through the call table, with or
// without a number.
struct Receiver : ComponentOf<Receiver> {
    int closes = 0;
    // Starts at -1 so that a call with 0 would differ from no call at all.
    int lastState = -1;
    const char* typeName() const override { return "Receiver"; }
    const CallTable* calls() const override {
        static const CallTable table{call<&Receiver::Close>("Close"), call<&Receiver::Mode>("Mode")};
        return &table;
    }
    void Close() { ++closes; }
    void Mode(int s) { lastState = s; }
};

struct Ui_Input : ::testing::Test {
    Engine engine;
    UiScene ui{engine};
    void SetUp() override {
        log().clear();
        engine.createObject("EventSystem").addComponent<EventSystem>();
        engine.frame({});
    }
    // A miss comes back as an empty name, so hits and misses are compared in the same way.
    std::string hitName(Vec2 p) {
        GameObject* h = InterfaceQuery::hit(engine, p);
        return h ? h->name : "";
    }
    // Takes two frames, the press in one and the release in the next. Whatever the listeners do
    // has happened when this returns.
    void click(Vec2 p) {
        engine.frame(uitest::press(p));
        engine.frame(uitest::release(p));
    }
};

TEST_F(Ui_Input, HitTestFindsTheTopmostElementThatTakesThePointer) {
    ui.image("Back", {0, 0}, {400, 400});
    // The layer has no size, yet its child is hit: children are not cut to their parent's
    // rectangle.
    auto& layer = ui.box("Layer", {0, 0}, {0, 0});
    auto& front = ui.image("Front", {0, 0}, {100, 100}, &layer);
    EXPECT_EQ(hitName(at(0, 0)), "Front");  // drawn last
    // Back reaches 200 units from the centre and Front only 50, so 150 finds Back and 250 finds
    // nothing.
    EXPECT_EQ(hitName(at(150, 0)), "Back");
    EXPECT_EQ(hitName(at(250, 0)), "");

    front.raycastTarget = false;
    EXPECT_EQ(hitName(at(0, 0)), "Back");
    front.raycastTarget = true;

    front.gameObject().setActive(false);
    EXPECT_EQ(hitName(at(0, 0)), "Back");
    front.gameObject().setActive(true);

    // A group that does not block lets the pointer through to what is underneath.
    auto& group = layer.addComponent<CanvasGroup>();
    group.blocksRaycasts = false;
    EXPECT_EQ(hitName(at(0, 0)), "Back");
    // A group that only is not interactable still takes the pointer.
    group.blocksRaycasts = true;
    group.interactable = false;
    EXPECT_EQ(hitName(at(0, 0)), "Front");
    // A disabled group has no effect.
    group.blocksRaycasts = false;
    group.setEnabled(false);
    EXPECT_EQ(hitName(at(0, 0)), "Front");
}

// A button drawn smaller than a finger takes presses a finger's width around its middle, as drawn
// on the screen; one shrinking away takes no more than it shows, and what is drawn over the grown
// area keeps it.
TEST_F(Ui_Input, ASmallButtonTakesAFingersWidthAroundIt) {
    int clicks = 0;
    auto& small = ui.button("Small", {0, 0}, {40, 40}, &clicks);
    ASSERT_EQ(small.touchSize.x, Button::kFingerSize);
    struct Case {
        const char* what;
        Vec3 scale;
        float dx;
        const char* hit;
    };
    const Case cases[] = {
        {"inside its picture", {1, 1, 1}, 15, "Small"},
        {"outside the picture, inside a finger's width", {1, 1, 1}, 35, "Small"},
        {"beyond a finger's width", {1, 1, 1}, 45, ""},
        {"drawn twice as large: its picture", {2, 2, 1}, 38, "Small"},
        {"drawn twice as large: no more than its picture", {2, 2, 1}, 42, ""},
        {"shrinking away: half a finger", {0.5f, 0.5f, 1}, 15, "Small"},
        {"shrinking away: not a finger's width", {0.5f, 0.5f, 1}, 25, ""},
        {"scaled to nothing", {0, 0, 1}, 0, ""},
    };
    for (const Case& c : cases) {
        small.gameObject().transform.localScale = c.scale;
        EXPECT_EQ(hitName(at(c.dx, 0)), c.hit) << c.what;
    }
    small.gameObject().transform.localScale = {1, 1, 1};
    small.touchSize = {0, 0};
    EXPECT_EQ(hitName(at(35, 0)), "") << "no touch size: just its rectangle";
    small.touchSize = {Button::kFingerSize, Button::kFingerSize};

    // A neighbour 90 away: the gap between the two press areas takes nothing, and a click in a
    // press area reaches its own button (layouts keep press areas apart; where two overlap, the
    // one drawn later takes the press).
    int nextClicks = 0;
    ui.button("Next", {90, 0}, {40, 40}, &nextClicks);
    EXPECT_EQ(hitName(at(45, 0)), "");
    EXPECT_EQ(hitName(at(55, 0)), "Next");
    click(at(35, 0));
    click(at(55, 0));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(nextClicks, 1);
}

// The higher sort order is hit first, and between equals the canvas made later. With High moved
// from 5 to -1, Later lies above Low; once Later's canvas is disabled, Low still beats High.
TEST_F(Ui_Input, CanvasesStackBySortOrderThenCreation) {
    ui.image("Low", {0, 0}, {100, 100});
    UiScene top(engine, 5);
    top.image("High", {0, 0}, {100, 100});
    UiScene later(engine, 0);
    later.image("Later", {0, 0}, {100, 100});
    EXPECT_EQ(hitName(at(0, 0)), "High");
    // Changed after the canvases were hit once, so the order has to be worked out anew for the
    // next hit test.
    top.canvas->getComponent<Canvas>()->sortOrder = -1;
    EXPECT_EQ(hitName(at(0, 0)), "Later");
    later.canvas->getComponent<Canvas>()->setEnabled(false);
    EXPECT_EQ(hitName(at(0, 0)), "Low");
}

// A key press carries a pointer position as well, here right over the panel. It raises pointerDown
// like a real press but must not count as being over the interface.
TEST_F(Ui_Input, PointerOverInterfaceIsTheHitTestExceptForKeyPresses) {
    ui.image("Panel", {0, 0}, {100, 100});
    engine.frame(uitest::hold(at(0, 0)));
    EXPECT_TRUE(engine.input().pointerOverInterface());
    engine.frame(uitest::hold(at(200, 0)));
    EXPECT_FALSE(engine.input().pointerOverInterface());
    FrameInput key;
    key.pressKey = true;
    key.pointerPos = at(0, 0);
    engine.frame(key);
    EXPECT_TRUE(engine.input().pointerDown);
    EXPECT_FALSE(engine.input().pointerOverInterface());
}

TEST_F(Ui_Input, AClickIsAPressAndAReleaseOverTheSameButton) {
    int a = 0, b = 0;
    ui.button("A", {-100, 0}, {100, 100}, &a);
    ui.button("B", {100, 0}, {100, 100}, &b);

    // A spans -150 to -50 across and B 50 to 150, so the two never overlap and each counter shows
    // its own button's clicks.
    click(at(-100, 0));
    EXPECT_EQ(a, 1);
    // Pressed on A, released on B: nobody.
    engine.frame(uitest::press(at(-100, 0)));
    engine.frame(uitest::release(at(100, 0)));
    // Pressed on nothing, released on A: nobody.
    engine.frame(uitest::press(at(0, 300)));
    engine.frame(uitest::release(at(-100, 0)));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    // Dragged off and back before the release still clicks.
    engine.frame(uitest::press(at(-100, 0)));
    engine.frame(uitest::hold(at(0, 300)));
    // Comes back at another point than the press, (-90, 10), which is still inside A. Only the
    // button has to be the same, not the position.
    engine.frame(uitest::hold(at(-90, 10)));
    engine.frame(uitest::release(at(-90, 10)));
    EXPECT_EQ(a, 2);
    // Down and up within one frame.
    FrameInput tap = uitest::press(at(100, 0));
    // The same frame carries both pointerDown and pointerUp, and the button is no longer held at
    // its end. The press must be handled before the release for this to click.
    tap.pointerUp = true;
    tap.pointerHeld = false;
    engine.frame(tap);
    EXPECT_EQ(b, 1);
}

TEST_F(Ui_Input, KeyPressesNeverClickWidgets) {
    int clicks = 0;
    ui.button("Btn", {0, 0}, {100, 100}, &clicks);
    FrameInput key;
    key.pressKey = true;
    key.pointerPos = at(0, 0);
    engine.frame(key);
    FrameInput after;
    after.pointerPos = at(0, 0);
    // Nothing in this input says that a key was let go; the engine raises pointerUp because the
    // key of the frame before is gone.
    engine.frame(after);  // the key's release arrives here
    EXPECT_TRUE(engine.input().pointerUp);
    EXPECT_EQ(clicks, 0);

    // A key pressed while the real pointer holds the button: its release is not the pointer's.
    engine.frame(uitest::press(at(0, 0)));
    FrameInput keyWhileHeld = key;
    keyWhileHeld.pointerHeld = true;
    engine.frame(keyWhileHeld);
    // The key is gone in this frame while the pointer is still held. Were the key's release taken
    // for the pointer's, the click would come here, one frame early.
    engine.frame(uitest::hold(at(0, 0)));
    EXPECT_EQ(clicks, 0);
    engine.frame(uitest::release(at(0, 0)));
    EXPECT_EQ(clicks, 1);
}

// Two buttons lie on top of each other. A button acts only if its own flag and its group's flag
// both allow it, but it takes the pointer either way, so nothing falls through to Behind.
TEST_F(Ui_Input, ButtonsActOnlyWhenInteractableThroughTheirGroups) {
    int back = 0, front = 0;
    ui.button("Behind", {0, 0}, {200, 200}, &back);
    auto& panel = ui.box("Panel", {0, 0}, {0, 0});
    auto& group = panel.addComponent<CanvasGroup>();
    auto& btn = ui.button("Front", {0, 0}, {100, 100}, &front, &panel);

    btn.interactable = false;
    click(at(0, 0));
    EXPECT_EQ(front, 0);
    EXPECT_EQ(back, 0);  // the button that cannot act still takes the click
    btn.interactable = true;
    group.interactable = false;
    // The button's own flag is true again here, so this answer comes from the group alone.
    EXPECT_FALSE(btn.isClickable());
    click(at(0, 0));
    EXPECT_EQ(front, 0);
    group.interactable = true;
    click(at(0, 0));
    EXPECT_EQ(front, 1);

    // Becoming unclickable between press and release cancels the click.
    engine.frame(uitest::press(at(0, 0)));
    // The press was accepted while the group was interactable, so the flag has to be looked at
    // again on release.
    group.interactable = false;
    engine.frame(uitest::release(at(0, 0)));
    EXPECT_EQ(front, 1);
}

// The button has no image of its own; its children take the pointer and the search goes up from
// them to the button. The press at (0, 30) lands on Label, which spans 20 to 40 in height, and the
// release at (0, 0) on Icon. Both lead to the same button, so it is one click.
TEST_F(Ui_Input, PressesOnChildrenGoToTheButtonAboveAndHeldButtonsTint) {
    int clicks = 0;
    auto& o = ui.box("Btn", {0, 0}, {100, 100});
    auto& b = o.addComponent<Button>();
    b.addListener([&] { ++clicks; });
    ui.image("Icon", {0, 0}, {60, 60}, &o);
    auto& label = ui.box("Label", {0, 30}, {80, 20}, &o).addComponent<Text>("Go");
    (void)label;
    EXPECT_EQ(InterfaceQuery::buttonFor(InterfaceQuery::hit(engine, at(0, 0))), &b);

    engine.frame(uitest::press(at(0, 30)));
    EXPECT_TRUE(b.isHeld());
    engine.frame(uitest::hold(at(200, 0)));
    // Leaving the button ends the held look but not the press itself: coming back restores it, and
    // the release then clicks.
    EXPECT_FALSE(b.isHeld());  // not over it any more
    engine.frame(uitest::hold(at(0, 0)));
    EXPECT_TRUE(b.isHeld());
    engine.frame(uitest::release(at(0, 0)));
    EXPECT_FALSE(b.isHeld());
    EXPECT_EQ(clicks, 1);
}

TEST_F(Ui_Input, ClickListenersMayDestroyTheButtonAndCallsByNameReachTheirTarget) {
    auto& target = engine.createObject("Controller");
    auto& rec = target.addComponent<Receiver>();
    auto& b = ui.button("Close", {0, 0}, {100, 100}, nullptr);
    b.bindCall(&target, "Close");
    // The number is passed on to Mode as its argument. Both bindings run on a single click.
    b.bindCall(&target, "Mode", 3);
    click(at(0, 0));
    EXPECT_EQ(rec.closes, 1);
    EXPECT_EQ(rec.lastState, 3);

    int after = 0;
    auto& doomed = ui.button("Doomed", {0, 200}, {100, 100}, nullptr);
    // Destroys the button from within its own listener, while the list of listeners is being run.
    // The one added after it must no longer be called.
    doomed.addListener([&] { engine.destroy(&doomed.gameObject()); });
    doomed.addListener([&] { ++after; });
    click(at(0, 200));
    // One more frame before the lookup, so the destroyed object is gone by name as well.
    engine.frame({});
    EXPECT_EQ(after, 0);
    EXPECT_EQ(engine.findAny("Doomed"), nullptr);
}

// The call is bound to the template itself. Instantiating has to point it at the copy, or a click
// on the copy would raise the template's counter.
TEST_F(Ui_Input, TemplateCopiesOfButtonsCallTheCopysObjects) {
    auto& tmpl = engine.createTemplate("Card");
    tmpl.addComponent<RectTransform>().sizeDelta = {100, 100};
    auto& rec = tmpl.addComponent<Receiver>();
    tmpl.addComponent<Image>();
    tmpl.addComponent<Button>().bindCall(&tmpl, "Close");
    GameObject* copy = engine.instantiate(tmpl, ui.canvas);
    ASSERT_NE(copy, nullptr);
    engine.frame({});
    click(at(0, 0));
    EXPECT_EQ(copy->getComponent<Receiver>()->closes, 1);
    EXPECT_EQ(rec.closes, 0);
}

// The point must be one where the hit test really leads to the button. It spans -100 to 100 and
// Cover hides -100 to 50, centre included, so only the strip to the right of 50 is left.
TEST_F(Ui_Input, ClickPointsReachButtonsAsARealPressWould) {
    int clicks = 0;
    ui.button("SaveMeBtn", {0, 0}, {200, 100}, &clicks);
    ui.image("Cover", {-25, 0}, {150, 100});  // covers the left three quarters, centre included
    Vec2 p;
    std::string why;
    ASSERT_TRUE(InterfaceQuery::clickPoint(engine, "SaveMeBtn", p, why)) << why;
    EXPECT_GT(p.x, at(50, 0).x);
    click(p);
    EXPECT_EQ(clicks, 1);

    // Covers the whole button, which leaves no point to click. Each of the three failures below
    // gives its own reason in why.
    ui.image("Wall", {0, 0}, {300, 300});
    EXPECT_FALSE(InterfaceQuery::clickPoint(engine, "SaveMeBtn", p, why));
    EXPECT_NE(why.find("cannot be reached"), std::string::npos) << why;
    EXPECT_FALSE(InterfaceQuery::clickPoint(engine, "Nothing", p, why));
    EXPECT_NE(why.find("no interface element"), std::string::npos) << why;
    engine.findAny("SaveMeBtn")->setActive(false);
    EXPECT_FALSE(InterfaceQuery::clickPoint(engine, "SaveMeBtn", p, why));
    EXPECT_NE(why.find("not active"), std::string::npos) << why;
    // Unlike clickPoint, the lookup by name also finds an object that is switched off.
    EXPECT_EQ(EventSystem::findByName(engine, "SaveMeBtn"), engine.findAny("SaveMeBtn"));

    // A button that cannot act can still be pressed; the press does nothing.
    int other = 0;
    // Stands at 250 to 350 in height, clear of Wall, which ends at 150.
    auto& off = ui.button("OffBtn", {0, 300}, {100, 100}, &other);
    off.interactable = false;
    ASSERT_TRUE(EventSystem::clickPoint(off.gameObject(), p));
    click(p);
    EXPECT_EQ(other, 0);
}

}  // namespace
