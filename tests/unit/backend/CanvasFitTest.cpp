#include <gtest/gtest.h>

#include <cmath>

#include "engine/backend/CanvasFit.h"
#include "engine/render/ScreenShape.h"

using eng::CanvasFit;
using eng::ScreenShape;
using eng::Vec2;

namespace {

struct ShapeCase {
    float windowW, windowH;
    float x, y, width, height;  // the screen on the canvas
    float worldZoom;
};

}  // namespace

TEST(Backend_ScreenShape, EveryWindowShapeIsFilledAroundTheReference) {
    const float tall = 844 / (390 / 640.0f), wide = 844 / (390 / 640.0f);
    const ShapeCase cases[] = {
        {640, 960, 0, 0, 640, 960, 1},                  // the reference itself
        {540, 810, 0, 0, 640, 960, 1},                  // the default window, same shape
        {390, 844, 0, (960 - tall) / 2, 640, tall, 1},  // a tall phone: more above and below
        {360, 640, 0, (960 - 640 * 640 / 360.0f) / 2, 640, 640 * 640 / 360.0f, 1},
        {768, 1024, -40, 0, 720, 960, 1},  // 3:4: more at the sides
        // Wide: the scale the window has upright (controls keep their size), the play field at
        // full height.
        {844, 390, (640 - wide) / 2, 160, wide, 640, 640 / 960.0f},
        {1280, 720, (640 - 1280 / 1.125f) / 2, 160, 1280 / 1.125f, 640, 640 / 960.0f},
        {1024, 768, -160, 120, 960, 720, 720 / 960.0f},                    // a tablet on its side: 3:4 turned
        {1000, 990, -160, (960 - 950.4f) / 2, 960, 950.4f, 950.4f / 960},  // nearly square
        {0, 0, 0, 0, 640, 960, 1},                                         // no size yet: a usable shape
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.windowW << "x" << c.windowH);
        ScreenShape s = ScreenShape::of(c.windowW, c.windowH);
        EXPECT_NEAR(s.x, c.x, 1e-2);
        EXPECT_NEAR(s.y, c.y, 1e-2);
        EXPECT_NEAR(s.width, c.width, 1e-2);
        EXPECT_NEAR(s.height, c.height, 1e-2);
        EXPECT_NEAR(s.worldZoom(), c.worldZoom, 1e-5);
        // The reference stays whole (or, short, the world shrinks to fit) and centred; the
        // screen has the window's shape.
        if (s.worldZoom() == 1) {
            EXPECT_LE(s.x, 0);
            EXPECT_LE(s.y, 0);
        }
        EXPECT_NEAR(s.x + s.width / 2, 320, 1e-2);
        EXPECT_NEAR(s.y + s.height / 2, 480, 1e-2);
        if (c.windowW >= 1) {
            EXPECT_NEAR(s.width / s.height, c.windowW / c.windowH, 1e-4);
        }
    }
    EXPECT_TRUE(ScreenShape::of(640, 960) == ScreenShape::reference());
    // On its side a window keeps the scale it has upright.
    for (Vec2 w : {Vec2{844, 390}, Vec2{1280, 720}, Vec2{1024, 768}, Vec2{2000, 300}}) {
        SCOPED_TRACE(testing::Message() << w.x << "x" << w.y);
        EXPECT_TRUE(ScreenShape::of(w.x, w.y).isWide());
        EXPECT_FALSE(ScreenShape::of(w.y, w.x).isWide());
        EXPECT_FLOAT_EQ(ScreenShape::of(w.x, w.y).scale, ScreenShape::of(w.y, w.x).scale);
        EXPECT_LT(ScreenShape::of(w.x, w.y).height, 960);
        EXPECT_GE(ScreenShape::of(w.x, w.y).width, 960 - 1e-3f);
    }
}

TEST(Backend_ScreenShape, TheSafeAreaIsTheScreenLessItsInsets) {
    // A notched phone: 47 on top, 34 for the home indicator, in the page's pixels.
    ScreenShape s = ScreenShape::of(390, 844, 47, 0, 34, 0);
    EXPECT_NEAR(s.safeY, s.y + 34 / s.scale, 1e-3);
    EXPECT_NEAR(s.safeY + s.safeHeight, s.y + s.height - 47 / s.scale, 1e-3);
    EXPECT_NEAR(s.safeX, s.x, 1e-3);
    EXPECT_NEAR(s.safeWidth, s.width, 1e-3);
    // Insets past half the window, negative or not numbers are not believed.
    ScreenShape odd = ScreenShape::of(390, 844, 5000, -3, NAN, INFINITY);
    EXPECT_GE(odd.safeHeight, 0);
    EXPECT_EQ(odd.insetRight, 0);
    EXPECT_EQ(odd.insetBottom, 0);
    EXPECT_TRUE(std::isfinite(odd.safeWidth) && odd.safeWidth >= 0);
}

TEST(Backend_CanvasFit, TheWindowsOwnScreenFillsItWhole) {
    const Vec2 windows[] = {{640, 960}, {540, 810}, {1170, 2532}, {768, 1024}, {1920, 1080}, {320, 960}};
    for (Vec2 w : windows) {
        SCOPED_TRACE(testing::Message() << w.x << "x" << w.y);
        CanvasFit f = CanvasFit::fit(w.x, w.y);
        EXPECT_NEAR(f.viewX, 0, 1e-3);
        EXPECT_NEAR(f.viewY, 0, 1e-3);
        EXPECT_NEAR(f.viewWidth, w.x, 1e-2);
        EXPECT_NEAR(f.viewHeight, w.y, 1e-2);
        // The window's middle is the canvas's; corners are the screen's corners.
        Vec2 middle = f.windowToCanvas({w.x / 2, w.y / 2});
        EXPECT_NEAR(middle.x, 320, 1e-2);
        EXPECT_NEAR(middle.y, 480, 1e-2);
        ScreenShape s = ScreenShape::of(w.x, w.y);
        Vec2 topLeft = f.windowToCanvas({0, 0});
        EXPECT_NEAR(topLeft.x, s.x, 1e-2);
        EXPECT_NEAR(topLeft.y, s.y + s.height, 1e-2);
        Vec2 p{123, 456};
        Vec2 back = f.windowToCanvas(f.canvasToWindow(p));
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_NEAR(back.y, p.y, 1e-3);
    }
}

TEST(Backend_CanvasFit, AScreenOfAnotherShapeIsFittedInWithBars) {
    // A replay recorded on a tall phone, watched in the default window: bars above and below.
    ScreenShape phone = ScreenShape::of(390, 844);
    CanvasFit f = CanvasFit::fit(540, 810, {phone.x, phone.y}, {phone.x + phone.width, phone.y + phone.height});
    EXPECT_NEAR(f.viewHeight, 810, 1e-2);
    EXPECT_NEAR(f.viewWidth, 810 * 390 / 844.0f, 1e-2);
    EXPECT_NEAR(f.viewX, (540 - f.viewWidth) / 2, 1e-2);
    EXPECT_LT(f.windowToCanvas({5, 405}).x, phone.x);  // in a bar: off the screen, hits nothing
    Vec2 middle = f.windowToCanvas({270, 405});
    EXPECT_NEAR(middle.x, 320, 1e-2);
    EXPECT_NEAR(middle.y, 480, 1e-2);
}

TEST(Backend_CanvasFit, EmptyWindowKeepsAUsableScale) {
    // Mapping back to the canvas undoes the scale, so a scale of zero would give infinite or NaN
    // coordinates.
    CanvasFit f = CanvasFit::fit(0, 0);
    EXPECT_GT(f.scale, 0);
    Vec2 p = f.windowToCanvas({0, 0});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}
