/*
 * Checks how a 640x960 canvas is fitted into windows of other shapes and how points travel between
 * the two. Each case gives a window size and the rectangle the canvas should fill; the test then
 * sends corners, the middle and one free point through the mapping. Window y runs down from the
 * top and canvas y runs up from the bottom, so the expected y values are flipped.
 */
#include <gtest/gtest.h>

#include "engine/backend/CanvasFit.h"

using eng::CanvasFit;
using eng::Vec2;

namespace {

struct FitCase {
    // The inputs are the window size; the other four values are the expected canvas rectangle in
    // window units. For 1920x1080 the scale is min(1920/640, 1080/960) = 1.125, so the width is
    // 720 and x is (1920 - 720) / 2 = 600.
    float windowW, windowH;
    float x, y, width, height;
};

}  // namespace

TEST(Backend_CanvasFit, LetterboxesEveryWindowShape) {
    const FitCase cases[] = {
        {640, 960, 0, 0, 640, 960},        // exact
        {540, 810, 0, 0, 540, 810},        // the default window, same shape
        {1280, 1920, 0, 0, 1280, 1920},    // high-DPI drawable of a 640x960 window
        {1000, 960, 180, 0, 640, 960},     // wide: bars left and right
        {640, 1200, 0, 120, 640, 960},     // tall: bars top and bottom
        {1920, 1080, 600, 0, 720, 1080},   // landscape fullscreen
        {320, 960, 0, 240, 320, 480},      // narrow
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.windowW << "x" << c.windowH);
        CanvasFit f = CanvasFit::fit(c.windowW, c.windowH);
        EXPECT_FLOAT_EQ(f.x, c.x);
        EXPECT_FLOAT_EQ(f.y, c.y);
        EXPECT_FLOAT_EQ(f.width, c.width);
        EXPECT_FLOAT_EQ(f.height, c.height);
        EXPECT_FLOAT_EQ(f.scale, c.width / 640.0f);

        // Window corners of the canvas are canvas corners, with y turned upside down.
        Vec2 topLeft = f.windowToCanvas({c.x, c.y});
        Vec2 bottomRight = f.windowToCanvas({c.x + c.width, c.y + c.height});
        Vec2 middle = f.windowToCanvas({c.windowW / 2, c.windowH / 2});
        EXPECT_NEAR(topLeft.x, 0, 1e-3);
        EXPECT_NEAR(topLeft.y, 960, 1e-3);
        EXPECT_NEAR(bottomRight.x, 640, 1e-3);
        EXPECT_NEAR(bottomRight.y, 0, 1e-3);
        EXPECT_NEAR(middle.x, 320, 1e-3);
        EXPECT_NEAR(middle.y, 480, 1e-3);

        Vec2 p{123, 456};
        Vec2 back = f.windowToCanvas(f.canvasToWindow(p));
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_NEAR(back.y, p.y, 1e-3);
    }
}

TEST(Backend_CanvasFit, PointsInTheBarsMapOutsideTheCanvas) {
    // The bars are 180 wide, so window x 10 maps to 10 - 180 = -170 and x 990 to 810. Points are
    // not clamped to the canvas edge.
    CanvasFit wide = CanvasFit::fit(1000, 960);
    EXPECT_LT(wide.windowToCanvas({10, 480}).x, 0);
    EXPECT_GT(wide.windowToCanvas({990, 480}).x, 640);
    CanvasFit tall = CanvasFit::fit(640, 1200);
    EXPECT_GT(tall.windowToCanvas({320, 10}).y, 960);
    EXPECT_LT(tall.windowToCanvas({320, 1190}).y, 0);
}

TEST(Backend_CanvasFit, EmptyWindowKeepsAUsableScale) {
    // Mapping back to the canvas undoes the scale, so a scale of zero would give infinite or NaN
    // coordinates.
    CanvasFit f = CanvasFit::fit(0, 0);
    EXPECT_GT(f.scale, 0);
    Vec2 p = f.windowToCanvas({0, 0});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}
