/*
 * Builds small scenes in an engine, flattens them with FrameDrawer into a DrawList and checks the
 * vertices, commands, text runs and view that come out. The fixture holds the engine and the list,
 * and a change to the scene shows up in the list after the next draw. A plain sprite or image
 * gives two triangles, so counts in multiples of six tell how many pictures were drawn, and an
 * index such as 6 or 12 picks one of them out. Colours serve as labels for the objects. The button
 * test goes through Engine::frame and a capturing renderer instead, to cover input and the
 * installed drawing hook.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasPainter.h"
#include "engine/ui/InstallInterface.h"

using namespace eng;
using uitest::at;
using uitest::UiScene;

namespace {

// A unit square of white triangles centred on the origin, one unit each way.
VectorShape square(float w = 1, float h = 1) {
    VectorShape s;
    Color c = Color::white();
    float x = w / 2, y = h / 2;
    // Two triangles sharing the diagonal from lower left to upper right. The order matters to the
    // sprite test, which takes vertex 1 to be the lower right corner.
    s.triangles = {{{-x, -y}, c}, {{x, -y}, c}, {{x, y}, c}, {{-x, -y}, c}, {{x, y}, c}, {{-x, y}, c}};
    // The size is stored apart from the triangles and need not match their extent; the test of
    // unseen things sets the two apart on purpose.
    s.size = {w, h};
    return s;
}

// Half the length of the cross product of two edges. The absolute value makes the winding
// irrelevant, so areas of mixed triangles can be summed.
float triangleArea(const DrawVertex* v) { return std::fabs(cross(v[1].pos - v[0].pos, v[2].pos - v[0].pos)) / 2; }

// Degrees clockwise from straight up, 0..360.
float clockFromTop(Vec2 d) {
    // With x passed first, zero is straight up and angles grow clockwise: (1, 0) gives 90, (0, -1)
    // gives 180, and (-1, 0) gives -90, which becomes 270 below.
    float a = std::atan2(d.x, d.y) * kRad2Deg;
    return a < 0 ? a + 360 : a;
}

struct Ui_Draw : ::testing::Test {
    Engine engine;
    DrawList list;
    void draw() {
        // Emptied before drawing so that the counts in the tests are those of a single frame.
        list.clear();
        FrameDrawer::draw(engine, list);
    }
};

// Checks the fill in two ways: no triangle may reach outside the swept angle, and the total area
// must match, so a missing slice fails as surely as an excess one.
TEST_F(Ui_Draw, RadialFillKeepsOnlyTheFilledAngle) {
    UiScene ui(engine);
    auto& img = ui.image("SaveMeBtnFill", {0, 0}, {100, 100});
    img.fillType = ImageFill::Radial360;
    // The middle of the canvas, which is also the middle of the image; the angles below are
    // measured about it.
    const Vec2 c = at(0, 0);
    struct Case {
        float fill;
        bool clockwise;
    };
    // The sweeps end in different places: 0.125 is 45 degrees, exactly through a corner, 0.25 and
    // 0.5 end on an axis, and 0.6 and 0.9 pass the half turn. Two run the other way round.
    const Case cases[] = {{0.125f, true}, {0.25f, true}, {0.5f, true}, {0.6f, true}, {0.9f, true}, {0.25f, false}, {0.7f, false}};
    for (const Case& k : cases) {
        img.setFillAmount(k.fill);
        img.fillClockwise = k.clockwise;
        draw();
        const float sweep = k.fill * 360;
        float area = 0;
        for (size_t i = 0; i + 2 < list.canvasTriangles.size(); i += 3) {
            const DrawVertex* t = &list.canvasTriangles[i];
            area += triangleArea(t);
            // The centroid lies inside its triangle, away from the edges, so its angle needs no
            // allowance for the start line as the vertices do.
            Vec2 centroid = (t[0].pos + t[1].pos + t[2].pos) * (1.0f / 3);
            float a = clockFromTop(centroid - c);
            // Measures counterclockwise fills from the same start line by mirroring the angle.
            // Zero stays zero, since 360 - 0 would read as a full turn and fail the limit.
            if (!k.clockwise) a = a == 0 ? 0 : 360 - a;
            EXPECT_LE(a, sweep + 0.01f) << "fill " << k.fill;
            for (int j = 0; j < 3; ++j) {
                Vec2 d = t[j].pos - c;
                // The vertex at the centre has no direction, so its angle would mean nothing.
                if (d.length() < 1e-3f) continue;
                float va = clockFromTop(d);
                // Rounding can leave a vertex on the start line a hair off zero, hence a small
                // threshold here instead of the exact comparison used for the centroid.
                if (!k.clockwise) va = va < 1e-3f ? 0 : 360 - va;
                // A vertex on the start line may read as 360.
                EXPECT_TRUE(va <= sweep + 0.01f || va >= 360 - 0.01f) << "fill " << k.fill << " angle " << va;
            }
        }
        // The area of the square within the angle, counted on a fine grid.
        int inside = 0, n = 400;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                // Samples the middle of each cell, from -49.875 to 49.875 in steps of 0.25. None
                // falls on an axis, so quarter and half fills have no samples on their edges.
                Vec2 d{-50 + 100 * (i + 0.5f) / n, -50 + 100 * (j + 0.5f) / n};
                float a = clockFromTop(d);
                if (!k.clockwise) a = 360 - a;
                inside += a <= sweep;
            }
        // The share of samples inside times the 100 by 100 area: a quarter gives 2500. The
        // tolerance of 30 covers cells cut by a slanted edge.
        EXPECT_NEAR(area, 10000.0f * float(inside) / float(n * n), 30) << "fill " << k.fill;
    }
    // A quarter clockwise is exactly the upper right quadrant.
    img.fillClockwise = true;
    img.setFillAmount(0.25f);
    draw();
    for (auto& v : list.canvasTriangles) {
        EXPECT_GE(v.pos.x, c.x - 1e-3f);
        EXPECT_GE(v.pos.y, c.y - 1e-3f);
    }
    img.setFillAmount(-0.004f);  // kept within 0..1
    EXPECT_FLOAT_EQ(img.fillAmount(), 0);
    draw();
    EXPECT_TRUE(list.canvasTriangles.empty());
    img.setFillAmount(1);
    draw();
    // A full fill comes out as the plain two triangles, with no extra cuts around the centre.
    EXPECT_EQ(list.canvasTriangles.size(), 6u);
}

TEST_F(Ui_Draw, SpritesDrawInSortingThenCreationOrderTransformedAndTinted) {
    engine.sprites().add("Test/Square", square());
    auto sprite = [&](const char* name, int order, Color tint) -> SpriteRenderer& {
        auto& sr = engine.createObject(name).addComponent<SpriteRenderer>("Test/Square", tint);
        sr.sortingOrder = order;
        return sr;
    };
    auto& a = sprite("A", 1, {1, 0, 0, 1});
    sprite("B", 0, {0, 1, 0, 1});
    sprite("C", 1, {0, 0, 1, 0.5f});
    // This object and the next two have order -5, so any of them would come first if drawn. Each
    // is left out for a different reason: a disabled component, an unknown sprite name, an
    // inactive object.
    auto& hidden = sprite("Hidden", -5, {1, 1, 1, 1});
    hidden.setEnabled(false);
    sprite("Missing", -5, {1, 1, 1, 1}).sprite = "Test/Nothing";
    sprite("Off", -5, {1, 1, 1, 1}).gameObject().setActive(false);

    draw();
    // Three visible sprites of six vertices each. The assertion ends the test here on a short
    // list, before the fixed indices below could read past its end.
    ASSERT_EQ(list.worldTriangles.size(), 18u);
    EXPECT_EQ(list.worldTriangles[0].color, (Color{0, 1, 0, 1}));      // B: order 0
    EXPECT_EQ(list.worldTriangles[6].color, (Color{1, 0, 0, 1}));      // A: order 1, made first
    EXPECT_EQ(list.worldTriangles[12].color, (Color{0, 0, 1, 0.5f}));  // C

    // Each vertex goes through the object's world matrix; flips mirror about its origin.
    auto& t = a.gameObject().transform;
    t.localPosition = {1, 2, 0};
    t.localScale = {2, 3, 1};
    t.localRotation = 90;
    draw();
    // The square's corner (0.5, -0.5) scales to (1, -1.5), turns to (1.5, 1), moves to (2.5, 3).
    Vec2 p = list.worldTriangles[6 + 1].pos;
    EXPECT_NEAR(p.x, 2.5f, 1e-4f);
    EXPECT_NEAR(p.y, 3.0f, 1e-4f);
    a.flipX = true;
    draw();
    p = list.worldTriangles[6 + 1].pos;  // now (-0.5, -0.5) before the transform
    // The flip comes before scale and turn: (-0.5, -0.5) scales to (-1, -1.5), turns to (1.5, -1)
    // and moves to (2.5, 1). Mirroring after the turn would have changed x instead of y.
    EXPECT_NEAR(p.x, 2.5f, 1e-4f);
    EXPECT_NEAR(p.y, 1.0f, 1e-4f);

    // The order can change from frame to frame.
    a.sortingOrder = -1;
    draw();
    EXPECT_EQ(list.worldTriangles[0].color, (Color{1, 0, 0, 1}));
    // The size in world units follows the scale.
    EXPECT_FLOAT_EQ(a.worldSize().x, 2);
    // The object is still turned by 90 degrees, yet width and height are not swapped: the size is
    // measured along the sprite's own axes.
    EXPECT_FLOAT_EQ(a.worldSize().y, 3);
}

TEST_F(Ui_Draw, TheFirstEnabledCameraGivesTheView) {
    draw();
    // Without a camera the list keeps its default view height.
    EXPECT_FLOAT_EQ(list.cameraHalfHeight, DrawList{}.cameraHalfHeight);
    auto& first = engine.createObject("Main Camera").addComponent<Camera>();
    first.size = 7;
    first.backgroundColor = {0.1f, 0.2f, 0.3f, 1};
    auto& second = engine.createObject("Other").addComponent<Camera>();
    second.size = 3;
    // The depth of -10 has no place in the view; just x and y reach the camera centre.
    first.transform().localPosition = {1, -2, -10};
    first.transform().localRotation = 4;
    draw();
    EXPECT_EQ(Camera::main(engine), &first);
    EXPECT_FLOAT_EQ(list.cameraHalfHeight, 7);
    EXPECT_EQ(list.background, first.backgroundColor);
    EXPECT_EQ(list.cameraCenter, (Vec2{1, -2}));
    EXPECT_FLOAT_EQ(list.cameraRotation, 4);
    // Disabling the first camera hands the view to the second at the next draw, with no other call
    // needed.
    first.setEnabled(false);
    draw();
    EXPECT_FLOAT_EQ(list.cameraHalfHeight, 3);

    // Canvas and world points map both ways through the camera.
    second.transform().localRotation = 30;
    Vec2 w{1.5f, -0.25f};
    // The 30 degree turn matters here: a rotation applied in the same direction both ways would
    // not bring the point back.
    Vec2 back = second.canvasToWorld(second.worldToCanvas(w));
    EXPECT_NEAR(back.x, w.x, 1e-4f);
    EXPECT_NEAR(back.y, w.y, 1e-4f);
    second.transform().localRotation = 0;
    // The round trip alone would not notice a wrong scale, so this fixes it. A half height of 3
    // fills 480 canvas units, 160 per world unit, so (0, 3) lands at 480 + 3 * 160 = 960, the top
    // edge.
    EXPECT_EQ(second.worldToCanvas({0, 3}), (Vec2{320, 960}));
}

TEST_F(Ui_Draw, CanvasCommandsFollowPaintersOrderWithGroupAlpha) {
    engine.sprites().add("Test/Wide", square(2, 1));
    UiScene top(engine, 1);  // made first, drawn last
    top.image("Overlay", {0, 0}, {10, 10});
    UiScene ui(engine);
    auto& panel = ui.box("Panel", {0, 0}, {200, 200});
    auto& group = panel.addComponent<CanvasGroup>();
    group.alpha = 0.5f;
    auto& back = ui.image("Back", {0, 0}, {100, 100}, &panel);
    back.color = {1, 0, 0, 0.5f};
    // A text run cannot join a run of triangles, so the label splits the pictures before it from
    // those after it.
    auto& label = ui.box("Label", {0, 0}, {100, 40}, &panel).addComponent<Text>("Score 12", 40);
    label.outline = true;
    label.outlineColor = {0, 0, 0, 0.8f};
    auto& icon = ui.image("Icon", {0, 0}, {100, 100}, &panel);
    icon.sprite = "Test/Wide";
    icon.preserveAspect = true;
    auto& next = ui.image("Next", {0, 0}, {10, 10}, &panel);
    // A picture whose sprite is unknown adds no vertices and does not break the run it stands in.
    ui.image("NoPicture", {0, 0}, {10, 10}, &panel).sprite = "Test/Nothing";
    (void)next;

    draw();
    // Back | Label | Icon + Next joined | Overlay of the higher canvas (joined too: nothing between).
    ASSERT_EQ(list.canvasCommands.size(), 3u);
    EXPECT_EQ(list.canvasCommands[0].kind, CanvasCommand::Kind::Triangles);
    EXPECT_EQ(list.canvasCommands[0].count, 6u);
    EXPECT_EQ(list.canvasCommands[1].kind, CanvasCommand::Kind::Text);
    EXPECT_EQ(list.canvasCommands[2].kind, CanvasCommand::Kind::Triangles);
    // Icon, Next and Overlay give six vertices each; runs join even across two canvases. Back's
    // six make up the total of 24.
    EXPECT_EQ(list.canvasCommands[2].count, 18u);
    EXPECT_EQ(list.canvasTriangles.size(), 24u);

    // Group alpha times widget alpha.
    EXPECT_FLOAT_EQ(list.canvasTriangles[0].color.a, 0.25f);
    const DrawText& t = list.texts[0];
    // Compares addresses: the run points at the label's own string, so the list must not be read
    // for text once that component is gone.
    EXPECT_EQ(t.text, &label.text);
    EXPECT_FLOAT_EQ(t.color.a, 0.5f);
    // The outline fades with the group as well: 0.8 * 0.5.
    EXPECT_FLOAT_EQ(t.outlineColor.a, 0.4f);
    EXPECT_TRUE(t.outline);
    EXPECT_EQ(t.center, at(0, 0));
    EXPECT_EQ(t.size, (Vec2{100, 40}));

    // A wide picture keeps its proportions in a square rectangle: 100 by 50.
    float minY = 1e9f, maxY = -1e9f, minX = 1e9f, maxX = -1e9f;
    // Vertices 6 to 11 are Icon's, right after Back's six, because text adds nothing to the
    // triangle list.
    for (size_t i = 6; i < 12; ++i) {
        Vec2 p = list.canvasTriangles[i].pos;
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    EXPECT_FLOAT_EQ(maxX - minX, 100);
    EXPECT_FLOAT_EQ(maxY - minY, 50);

    // Scale and turn of a parent reach the text run; an invisible group draws nothing.
    panel.transform.localScale = {2, 2, 1};
    panel.transform.localRotation = 90;
    draw();
    EXPECT_FLOAT_EQ(list.texts[0].scale, 2);
    EXPECT_NEAR(list.texts[0].rotation, 90, 1e-3f);
    group.alpha = 0;
    draw();
    EXPECT_TRUE(list.texts.empty());
    EXPECT_EQ(list.canvasTriangles.size(), 6u);  // the overlay only
}

TEST_F(Ui_Draw, HeldButtonsTintAndTheEngineDrawsThroughItsHook) {
    // Keeps a copy of the last list presented, so it can be inspected after frame() returns.
    struct Capture : Renderer {
        DrawList last;
        int frames = 0;
        void present(const DrawList& d) override {
            last = d;
            ++frames;
        }
    } capture;
    engine.setRenderer(&capture);
    installInterface(engine);
    installInterface(engine);  // once is enough
    engine.createObject("EventSystem").addComponent<EventSystem>();
    UiScene ui(engine);
    auto& b = ui.button("PlayBtn", {0, 0}, {100, 100}, nullptr);
    // White, so that the vertex colour can be compared directly with the tint.
    b.gameObject().getComponent<Image>()->color = {1, 1, 1, 1};
    engine.frame({});
    ASSERT_EQ(capture.last.canvasTriangles.size(), 6u);  // drawn once, not twice
    EXPECT_EQ(capture.last.canvasTriangles[0].color, Color::white());
    // The press already shows in the frame that brings it, so input must be handled before the
    // drawing within frame().
    engine.frame(uitest::press(at(0, 0)));
    EXPECT_EQ(capture.last.canvasTriangles[0].color, b.pressedTint);
    engine.frame(uitest::release(at(0, 0)));
    EXPECT_EQ(capture.last.canvasTriangles[0].color, Color::white());
    // The engine belongs to the fixture and outlives the local renderer, so the pointer is taken
    // back before the renderer goes out of scope.
    engine.setRenderer(nullptr);
}

}  // namespace

namespace {

// What nobody would see is not in the list: sprites wholly outside the camera's view, widgets
// off the canvas, scaled to nothing or clear; what shows even in part stays whole.
TEST_F(Ui_Draw, WhatCannotBeSeenIsLeftOut) {
    engine.sprites().add("Test/Square", square());
    engine.createObject("Main Camera").addComponent<Camera>().size = 5;  // view ±3.33 by ±5
    // The view's half width is 5 * 640 / 960 = 3.33. A unit square at x 3.7 starts at 3.2 and
    // still shows, while one at 4.5 starts at 4.0 and does not. At y -5.6 its top is -5.1, below
    // the view. A faint sprite still counts as drawn.
    struct WorldCase {
        Vec2 at;
        float alpha;
        bool drawn;
    } world[] = {{{0, 0}, 1, true}, {{3.7f, 0}, 1, true}, {{4.5f, 0}, 1, false}, {{0, -5.6f}, 1, false}, {{0, 0}, 0.001f, true}};
    for (auto& c : world) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        auto& o = engine.createObject("sprite");
        o.transform.localPosition = {c.at.x, c.at.y, 0};
        o.addComponent<SpriteRenderer>("Test/Square", Color{1, 1, 1, c.alpha});
        draw();
        EXPECT_EQ(list.worldTriangles.size(), c.drawn ? 6u : 0u);
        // Removed, and a frame run, before the next case, whose count would otherwise include this
        // sprite.
        engine.destroy(&o);
        engine.frame({});
    }

    // A picture four times its box: what counts is where its triangles reach.
    engine.sprites().add("Test/Big", [] {
        VectorShape s = square();
        // The stated size is what gets fitted to the box, so a 100 unit box stretches the unit
        // square to 400 across.
        s.size = {0.25f, 0.25f};
        return s;
    }());
    UiScene ui(engine);
    // Positions are offsets from the canvas centre (320, 480). At y -620 the centre is at -140: a
    // 100 unit box ends at -90, off the canvas, but the big picture reaches 200 further up from
    // the centre, to 60, and shows. At y -800 even that ends at -120.
    struct CanvasCase {
        Vec2 pos, size;
        float scale, alpha;
        bool drawn;
        const char* sprite = "";
    } canvas[] = {{{0, 0}, {100, 100}, 1, 1, true},
                  {{0, -520}, {100, 100}, 1, 1, true},
                  {{0, -800}, {100, 100}, 1, 1, false},
                  {{400, 0}, {100, 100}, 1, 1, false},
                  {{0, 0}, {100, 100}, 0, 1, false},
                  {{0, 0}, {100, 100}, 1, 0, false},
                  {{0, -520}, {100, 100}, 1, 1, true, "Test/Square"},
                  {{0, -620}, {100, 100}, 1, 1, false, "Test/Square"},
                  {{0, -620}, {100, 100}, 1, 1, true, "Test/Big"},
                  {{0, -800}, {100, 100}, 1, 1, false, "Test/Big"},
                  {{400, 0}, {100, 100}, 1, 1, false, "Test/Square"},
                  {{0, 0}, {100, 100}, 0, 1, false, "Test/Big"}};
    for (auto& c : canvas) {
        SCOPED_TRACE(testing::Message() << c.pos.x << "," << c.pos.y << " scale " << c.scale << " alpha " << c.alpha << " sprite "
                                        << c.sprite);
        auto& img = ui.image("img", c.pos, c.size);
        img.sprite = c.sprite;
        img.color = {1, 1, 1, c.alpha};
        img.gameObject().transform.localScale = {c.scale, c.scale, 1};
        draw();
        EXPECT_EQ(list.canvasTriangles.size(), c.drawn ? 6u : 0u);
        engine.destroy(&img.gameObject());
        engine.frame({});
    }
}

}  // namespace
