#include <gtest/gtest.h>

#include "UiTestScene.h"

using namespace eng;
using uitest::UiScene;

namespace {

// The tolerance of a thousandth absorbs float rounding. EXPECT rather than ASSERT lets one failing
// case report its other components and the cases after it.
void expectRect(const Rect& r, const Rect& want, const char* what) {
    EXPECT_NEAR(r.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(r.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(r.width, want.width, 1e-3f) << what;
    EXPECT_NEAR(r.height, want.height, 1e-3f) << what;
}

void expectVec(Vec2 v, Vec2 want, const char* what) {
    EXPECT_NEAR(v.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(v.y, want.y, 1e-3f) << what;
}

struct LayoutCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, pos, sizeDelta;
    Rect want;
};

TEST(Ui_RectLayout, AnchorsPivotAndOffsetsOnTheCanvas) {
    // Size is the anchor span plus sizeDelta; the pivot sits at its fraction of the anchor span
    // plus pos. For the top bar, width is 640 - 20 = 620 and height 0 + 80 = 80. The pivot lands
    // at (320, 960 - 10), so the lower left corner is (320 - 310, 950 - 80) = (10, 870).
    const LayoutCase cases[] = {
        {"point at centre", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {270, 455, 100, 50}},
        {"point at lower left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        {"point at upper right", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {530, 890, 100, 50}},
        {"pivot at left edge", {.5f, .5f}, {.5f, .5f}, {0, .5f}, {0, 0}, {100, 50}, {320, 455, 100, 50}},
        {"full stretch", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {0, 0, 640, 960}},
        {"stretch with margins", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -100}, {20, 50, 600, 860}},
        {"stretch moved", {0, 0}, {1, 1}, {.5f, .5f}, {5, -5}, {-40, -100}, {25, 45, 600, 860}},
        {"top bar", {0, 1}, {1, 1}, {.5f, 1}, {0, -10}, {-20, 80}, {10, 870, 620, 80}},
        {"left column", {0, 0}, {0, 1}, {0, 0}, {30, 0}, {120, -60}, {30, 0, 120, 900}},
    };
    Engine e;
    UiScene ui(e);
    for (const auto& c : cases) {
        // The box starts with no size at the centre; the writes below replace its layout fields,
        // and canvasRect() must pick them up without a frame in between.
        auto& o = ui.box(c.what, {0, 0}, {0, 0});
        auto* rt = o.getComponent<RectTransform>();
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.pos;
        rt->sizeDelta = c.sizeDelta;
        expectRect(rt->canvasRect(), c.want, c.what);
        // Without scale or rotation the drawn corners are the layout's.
        Vec2 corners[4];
        rt->canvasCorners(corners);
        // Corner 0 is the lower left and corner 2 the upper right, so these two fix the whole
        // unrotated rectangle.
        expectVec(corners[0], c.want.min(), c.what);
        expectVec(corners[2], c.want.max(), c.what);
        // The transform's position is the pivot on the canvas.
        Vec2 pivotOnCanvas{c.want.x + c.pivot.x * c.want.width, c.want.y + c.pivot.y * c.want.height};
        expectVec(o.transform.position().xy(), pivotOnCanvas, c.what);
    }
}

TEST(Ui_RectLayout, ParentsOffsetScaleAndTurnTheirChildren) {
    Engine e;
    UiScene ui(e);
    auto& panel = ui.box("Panel", {100, 0}, {200, 200});
    panel.getComponent<RectTransform>()->pivot = {0, 0};  // panel spans (420, 480) to (620, 680)
    auto& child = ui.box("Child", {0, 0}, {50, 50}, &panel);
    auto* rt = child.getComponent<RectTransform>();
    rt->setAnchors({1, 1});
    rt->pivot = {1, 1};
    // The child's anchor and pivot are both the upper right, so its corner meets the panel's at
    // (620, 680) and it reaches 50 back from there on both axes.
    expectRect(rt->canvasRect(), {570, 630, 50, 50}, "child in the panel's upper right corner");

    // Scale about the panel's pivot: the layout rectangle stays, the drawn one doubles.
    panel.transform.localScale = {2, 2, 1};
    expectRect(rt->canvasRect(), {570, 630, 50, 50}, "layout ignores scale");
    Vec2 corners[4];
    // Measured from the panel's pivot (420, 480), the child runs from 150 to 200 on both axes;
    // doubled, that is 300 to 400.
    rt->canvasCorners(corners);
    expectVec(corners[0], {420 + 300, 480 + 300}, "scaled lower left");
    expectVec(corners[2], {420 + 400, 480 + 400}, "scaled upper right");
    EXPECT_TRUE(rt->contains({780, 780}));
    EXPECT_FALSE(rt->contains({600, 650}));  // inside the unscaled rectangle only

    // A quarter turn of a wide box makes it tall.
    panel.transform.localScale = {1, 1, 1};
    auto& bar = ui.box("Bar", {0, 0}, {100, 20});
    bar.transform.localRotation = 90;
    auto* brt = bar.getComponent<RectTransform>();
    // Turned by 90 degrees about its centre, the bar reaches 10 sideways and 50 up and down, so
    // (5, 45) is inside and (45, 5) is not.
    EXPECT_TRUE(brt->contains(uitest::at(5, 45)));
    EXPECT_FALSE(brt->contains(uitest::at(45, 5)));
    // A box scaled to nothing holds nothing.
    bar.transform.localScale = {0, 0, 1};
    EXPECT_FALSE(brt->contains(uitest::at(0, 0)));
}

TEST(Ui_RectLayout, RootCanvasCoversTheCanvasAndSizesFollowAnchors) {
    Engine e;
    UiScene ui(e);
    auto* root = ui.canvas->getComponent<RectTransform>();
    // Whatever the root's own fields say.
    root->sizeDelta = {10, 10};
    root->anchoredPosition = {99, 99};
    expectRect(root->canvasRect(), {0, 0, 640, 960}, "root canvas");
    expectVec(root->size(), {640, 960}, "root size");

    auto& o = ui.box("Stretch", {0, 0}, {0, 0});
    auto* rt = o.getComponent<RectTransform>();
    // The margins go left, bottom, right, top: 640 - 10 - 30 = 600 wide and 960 - 20 - 40 = 900
    // high.
    rt->stretch(10, 20, 30, 40);
    expectRect(rt->canvasRect(), {10, 20, 600, 900}, "stretch margins");
    rt->setSize({100, 100});
    expectRect(rt->canvasRect(), {260, 420, 100, 100}, "set size keeps the pivot (310, 470)");
}

TEST(Ui_RectLayout, TransformMovesAndAnchoredPositionStayInStep) {
    Engine e;
    UiScene ui(e);
    auto& o = ui.box("Moving", {10, 20}, {50, 50});
    auto* rt = o.getComponent<RectTransform>();
    expectVec(rt->canvasPivot(), uitest::at(10, 20), "anchored position places the pivot");

    // A world move (a position tween or shake) moves the anchored position with it.
    o.transform.setPosition({400, 500, 0});
    // frame() is where the moved transform is taken over: (400, 500) less the canvas centre (320,
    // 480) gives (80, 20).
    rt->frame();
    expectVec(rt->anchoredPosition, {80, 20}, "follows the transform");
    expectVec(rt->canvasPivot(), {400, 500}, "drawn where the transform is");

    // A later write of the anchored position wins again.
    rt->anchoredPosition = {-50, 0};
    expectVec(rt->canvasPivot(), uitest::at(-50, 0), "anchored position wins");
    expectVec(o.transform.position().xy(), uitest::at(-50, 0), "transform reconciled");

    // A child moved with the world-position of another widget lands on it.
    auto& target = ui.box("Target", {100, -200}, {10, 10});
    auto& flyer = ui.box("Flyer", {0, 0}, {10, 10}, &o);
    target.getComponent<RectTransform>()->frame();
    flyer.getComponent<RectTransform>()->frame();
    // The flyer's parent now sits at (270, 480), so copying the target's local offset would miss;
    // the world position has to be converted through the parent.
    flyer.transform.setPosition(target.transform.position());
    expectVec(flyer.getComponent<RectTransform>()->canvasCenter(), uitest::at(100, -200), "flown onto the target");
}

}  // namespace

TEST(Ui_RectLayout, OnAPhoneScreenWidgetsAnchorToItsEdgesInsideTheSafeArea) {
    Engine e;
    // 47 and 34 page pixels for the notch and the home indicator.
    e.setScreen(ScreenShape::of(390, 844, 47, 0, 34, 0));
    const ScreenShape& s = e.screen();
    const float safeTop = s.safeY + s.safeHeight, top = s.y + s.height;
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, pos, sizeDelta;
        Rect want;
    };
    const Case cases[] = {
        {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {270, s.safeY + s.safeHeight / 2 - 25, 100, 50}},
        {"top right button", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {530, safeTop - 70, 100, 50}},
        {"footer", {.5f, 0}, {.5f, 0}, {.5f, 0}, {0, 10}, {600, 80}, {20, s.safeY + 10, 600, 80}},
        {"dimming layer", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {s.x, s.y, s.width, s.height}},
        {"top bar stretched across", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 80}, {s.x, safeTop - 80, s.width, 80}},
    };
    UiScene ui(e);
    for (const auto& c : cases) {
        auto& o = ui.box(c.what, {0, 0}, {0, 0});
        auto* rt = o.getComponent<RectTransform>();
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.pos;
        rt->sizeDelta = c.sizeDelta;
        expectRect(rt->canvasRect(), c.want, c.what);
        Vec2 corners[4];
        rt->canvasCorners(corners);
        expectVec(corners[0], c.want.min(), c.what);
        expectVec(corners[2], c.want.max(), c.what);
        // Its children lay out in what of it lies in the safe area: a layer over the whole
        // screen passes the insets on.
        auto& child = ui.box(std::string(c.what) + " child", {0, 0}, {10, 10}, &o);
        const float y0 = std::max(c.want.y, s.safeY), y1 = std::min(c.want.y + c.want.height, safeTop);
        expectVec(child.getComponent<RectTransform>()->canvasCenter(), {c.want.center().x, (y0 + y1) / 2}, c.what);
    }
    EXPECT_GT(top, 960);
}

TEST(Ui_RectLayout, AWidePlacementHoldsOnlyOnAWideScreenAndKeepsTheSlidesWorking) {
    Engine e;
    UiScene ui(e);
    // A footer button: anchored at the bottom's middle upright, at the lower left corner wide,
    // following its slide up from below the screen.
    auto& o = ui.box("Footer", {-240, -300}, {88, 88});
    auto* rt = o.getComponent<RectTransform>();
    rt->setAnchors({0.5f, 0});
    rt->placeWide({0, 0}, {60, -300});
    // A line at a fixed place wide whatever the code sets, drawn smaller there.
    auto& line = ui.box("Line", {0, 290}, {200, 40});
    auto* lineRt = line.getComponent<RectTransform>();
    lineRt->setAnchors({0.5f, 0});
    lineRt->placeWide({0.5f, 1}, {0, -100}, true, 0.5f);

    struct Case {
        const char* what;
        Vec2 window;
    };
    for (const Case& c : {Case{"upright", {390, 844}}, Case{"wide phone", {844, 390}}, Case{"wide desktop", {1280, 720}}}) {
        SCOPED_TRACE(c.what);
        e.setScreen(ScreenShape::of(c.window.x, c.window.y));
        const ScreenShape& s = e.screen();
        const bool wide = s.isWide();
        rt->anchoredPosition = {-240, -300};
        lineRt->anchoredPosition = {0, 290};
        // Slid in by moving the anchored position's height, as the menu does.
        rt->anchoredPosition.y = 105;
        const Vec2 footer = wide ? Vec2{s.x + 60, s.y + 105} : Vec2{80, s.y + 105};
        expectVec(rt->canvasPivot(), footer, "the footer button");
        const Vec2 lineAt = wide ? Vec2{320, s.y + s.height - 100} : Vec2{320, s.y + 290};
        expectVec(lineRt->canvasPivot(), lineAt, "the line");
        // The code's later place moves it upright only.
        lineRt->anchoredPosition = {0, 200};
        expectVec(lineRt->canvasPivot(), wide ? lineAt : Vec2{320, s.y + 200}, "the line moved by the code");
        Vec2 corners[4];
        lineRt->canvasCorners(corners);
        EXPECT_NEAR(corners[2].x - corners[0].x, wide ? 100 : 200, 1e-3f) << "the line's drawn width";
        // A transform move (a shake, a position tween) still moves the anchored position.
        o.transform.setPosition({footer.x + 7, footer.y, 0});
        rt->frame();
        EXPECT_NEAR(rt->anchoredPosition.x, -240 + 7, 1e-3f);
        expectVec(rt->canvasPivot(), {footer.x + 7, footer.y}, "moved by its transform");
    }
}
