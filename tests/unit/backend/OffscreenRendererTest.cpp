#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/backend/DrawListPainter.h"
#include "engine/backend/FontLibrary.h"
#include "engine/backend/OffscreenRenderer.h"
#include "engine/backend/TextCache.h"

using eng::CanvasCommand;
using eng::Color;
using eng::DrawList;
using eng::DrawText;
using eng::OffscreenRenderer;
using eng::Vec2;
using Pixel = OffscreenRenderer::Pixel;

namespace {

Pixel px(const Color& c) {
    auto ch = [](float v) { return uint8_t(std::lround(v * 255)); };
    return {ch(c.r), ch(c.g), ch(c.b), 255};
}

void addWorldTriangle(DrawList& dl, Vec2 a, Vec2 b, Vec2 c, Color col) {
    dl.worldTriangles.push_back({a, col});
    dl.worldTriangles.push_back({b, col});
    dl.worldTriangles.push_back({c, col});
}

void addCanvasTriangle(DrawList& dl, Vec2 a, Vec2 b, Vec2 c, Color col) {
    uint32_t first = uint32_t(dl.canvasTriangles.size());
    dl.canvasTriangles.push_back({a, col});
    dl.canvasTriangles.push_back({b, col});
    dl.canvasTriangles.push_back({c, col});
    dl.canvasCommands.push_back({CanvasCommand::Kind::Triangles, first, 3});
}

void addText(DrawList& dl, const std::string* s, Vec2 center, float fontSize, float rotation = 0, float scale = 1) {
    DrawText t;
    t.text = s;
    t.center = center;
    t.size = {600, 120};
    t.fontSize = fontSize;
    t.scale = scale;
    t.rotation = rotation;
    t.color = Color::white();
    t.outline = true;
    t.outlineColor = Color::black();
    t.outlineWidth = 3;
    dl.canvasCommands.push_back({CanvasCommand::Kind::Text, uint32_t(dl.texts.size()), 0});
    dl.texts.push_back(t);
}

// Distinct colours in a rectangle of the picture (top left origin).
std::set<uint32_t> colours(const OffscreenRenderer& r, int x0, int y0, int x1, int y1) {
    std::set<uint32_t> s;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Pixel p = r.pixel(x, y);
            s.insert(uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | p.b);
        }
    return s;
}

bool near(Pixel a, Pixel b, int tolerance = 2) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

const Color kBackground{0.2f, 0.4f, 0.6f, 1};
const Color kRed{1, 0, 0, 1};

class Backend_Offscreen : public testing::Test {
protected:
    DrawList frame;
    std::string label = "Twirqs 123";
    void SetUp() override {
        frame.background = kBackground;
        frame.cameraCenter = {0, 0};
        frame.cameraHalfHeight = 5;
    }
};

}  // namespace

TEST_F(Backend_Offscreen, DrawsBackgroundWorldTriangleAndText) {
    OffscreenRenderer r;
    ASSERT_TRUE(r.ok()) << r.error();
    ASSERT_TRUE(r.hasFont()) << "a TrueType font is needed (fonts-dejavu-core): " << r.error();
    EXPECT_EQ(r.width(), 640);
    EXPECT_EQ(r.height(), 960);

    // World (0, -2) is 2 units below the camera: 2 * 96 = 192 pixels below the middle.
    addWorldTriangle(frame, {-1, -3}, {1, -3}, {0, -1}, kRed);
    addText(frame, &label, {320, 800}, 64);
    r.present(frame);

    EXPECT_TRUE(near(r.pixel(0, 0), px(kBackground)));
    EXPECT_TRUE(near(r.pixel(639, 959), px(kBackground)));
    EXPECT_TRUE(near(r.pixel(320, 480 + 192 + 10), px(kRed)));
    EXPECT_TRUE(near(r.pixel(320, 480 + 192 - 96 - 5), px(kBackground)));  // just above the tip

    // Text centred at canvas y 800, i.e. 160 pixels from the top: white glyphs, black outline.
    std::set<uint32_t> inText = colours(r, 120, 130, 520, 190);
    EXPECT_GT(inText.size(), 10u);
    EXPECT_TRUE(inText.count(0xFFFFFF));
    EXPECT_TRUE(inText.count(0x000000));
    EXPECT_EQ(colours(r, 0, 300, 640, 400).size(), 1u);  // nothing drawn there

    std::string path = testing::TempDir() + "offscreen_test.png";
    ASSERT_TRUE(r.savePng(path));
    std::ifstream f(path, std::ios::binary);
    char sig[8] = {};
    f.read(sig, 8);
    EXPECT_EQ(std::memcmp(sig, "\x89PNG\r\n\x1a\n", 8), 0);
    std::remove(path.c_str());
    EXPECT_EQ(r.encodePng().size() > 8, true);
}

TEST_F(Backend_Offscreen, CameraCentreAndShakeRotationMoveTheWorld) {
    OffscreenRenderer r;
    ASSERT_TRUE(r.ok());
    // A small triangle around world (2, 0): 192 pixels right of the middle.
    addWorldTriangle(frame, {1.8f, -0.2f}, {2.2f, -0.2f}, {2, 0.3f}, kRed);
    struct Case {
        Vec2 camera;
        float rotation;
        int x, y;  // where the triangle lands, pixels
    };
    const Case cases[] = {
        {{0, 0}, 0, 320 + 192, 480},
        {{1, 0}, 0, 320 + 96, 480},    // camera moved right: the world moves left
        {{0, 0}, 90, 320, 480 + 192},  // camera turned left: the world turns right, to below the middle
        {{0, 0}, -90, 320, 480 - 192},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.camera.x << " " << c.rotation);
        frame.cameraCenter = c.camera;
        frame.cameraRotation = c.rotation;
        r.present(frame);
        EXPECT_TRUE(near(r.pixel(c.x, c.y), px(kRed)));
        EXPECT_TRUE(near(r.pixel(320 + 192, 480 - 100), px(kBackground)));
    }
}

TEST_F(Backend_Offscreen, LetterboxBarsStayClearOfTheWorld) {
    OffscreenRenderer wide(800, 960);
    ASSERT_TRUE(wide.ok());
    // Far larger than the view: it must still stop at the canvas edge.
    addWorldTriangle(frame, {-100, -100}, {100, -100}, {0, 100}, kRed);
    wide.present(frame);
    // The bars take the background's own colour (day or night), not a shade of grey.
    Pixel bar = px(kBackground);
    EXPECT_TRUE(near(wide.pixel(10, 480), bar));
    EXPECT_TRUE(near(wide.pixel(79, 480), bar));
    EXPECT_TRUE(near(wide.pixel(80, 480), px(kRed)));
    EXPECT_TRUE(near(wide.pixel(719, 480), px(kRed)));
    EXPECT_TRUE(near(wide.pixel(720, 480), bar));

    OffscreenRenderer tall(320, 960);  // canvas 320 x 480, bars of 240 above and below
    ASSERT_TRUE(tall.ok());
    tall.present(frame);
    EXPECT_TRUE(near(tall.pixel(160, 100), bar));
    EXPECT_TRUE(near(tall.pixel(160, 300), px(kRed)));
    EXPECT_TRUE(near(tall.pixel(160, 900), bar));
}

TEST_F(Backend_Offscreen, CanvasCommandsPaintInOrderOverTheWorld) {
    OffscreenRenderer r(320, 480);  // half size: canvas units are half pixels
    ASSERT_TRUE(r.ok());
    addWorldTriangle(frame, {-100, -100}, {100, -100}, {0, 100}, kRed);
    const Color green{0, 1, 0, 1}, blue{0, 0, 1, 1}, halfWhite{1, 1, 1, 0.5f};
    addCanvasTriangle(frame, {0, 0}, {640, 0}, {0, 960}, green);
    addCanvasTriangle(frame, {0, 0}, {320, 0}, {0, 480}, blue);
    addCanvasTriangle(frame, {400, 900}, {640, 900}, {640, 960}, halfWhite);  // over the world only
    // A range past the end of the list is ignored, not read.
    frame.canvasCommands.push_back({CanvasCommand::Kind::Triangles, 9999, 3});
    frame.canvasCommands.push_back({CanvasCommand::Kind::Text, 9999, 0});
    r.present(frame);
    EXPECT_TRUE(near(r.pixel(20, 460), px(blue)));                 // canvas (40, 40): both, blue on top
    EXPECT_TRUE(near(r.pixel(200, 400), px(green)));               // canvas (400, 160): green only
    EXPECT_TRUE(near(r.pixel(300, 100), px(kRed)));                // canvas (600, 760): world only
    EXPECT_TRUE(near(r.pixel(316, 10), {255, 128, 128, 255}, 3));  // half white over red
}

TEST_F(Backend_Offscreen, UnchangedTextIsNotRenderedAgain) {
    OffscreenRenderer r;
    ASSERT_TRUE(r.hasFont()) << r.error();
    eng::TextCache* cache = r.textCache();
    ASSERT_NE(cache, nullptr);
    addText(frame, &label, {320, 800}, 40);
    r.present(frame);
    uint64_t first = cache->renderCount();
    EXPECT_EQ(first, 2u);  // fill and outline
    for (int i = 0; i < 30; ++i) r.present(frame);
    EXPECT_EQ(cache->renderCount(), first);

    // A text that grows from nothing shares a few sizes instead of one per frame.
    for (int i = 1; i <= 60; ++i) {
        frame.texts[0].scale = i / 60.0f;
        r.present(frame);
    }
    EXPECT_LT(cache->renderCount() - first, 2u * 30);

    // Unused entries go after a few seconds of frames.
    frame.texts.clear();
    frame.canvasCommands.clear();
    size_t before = cache->size();
    for (int i = 0; i < 60 * 5; ++i) r.present(frame);
    EXPECT_GT(before, 0u);
    EXPECT_EQ(cache->size(), 0u);
}

// One font object serves every size: a text comes out the same whatever size was asked for
// before it, with an outline or without.
TEST_F(Backend_Offscreen, ATextsPictureDoesNotDependOnTheSizeDrawnBefore) {
    OffscreenRenderer alone, after;
    ASSERT_TRUE(alone.hasFont()) << alone.error();
    struct Case {
        int px, outline;
    } cases[] = {{20, 0}, {20, 3}, {57, 0}, {57, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.px << " px, outline " << c.outline);
        OffscreenRenderer fresh;
        const eng::TextCache::Entry* want = fresh.textCache()->get("Best 1234", c.px, c.outline);
        ASSERT_NE(want, nullptr);
        // Other sizes and outlines first, then this one.
        ASSERT_NE(after.textCache()->get("Other", c.px * 2 + 1, 2), nullptr);
        ASSERT_NE(after.textCache()->get("Other", 13, 0), nullptr);
        const eng::TextCache::Entry* got = after.textCache()->get("Best 1234", c.px, c.outline);
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(got->width, want->width);
        EXPECT_EQ(got->height, want->height);
    }
    EXPECT_EQ(after.fonts().openSizes(), 1);
}

TEST_F(Backend_Offscreen, RotatedAndScaledTextStillDraws) {
    OffscreenRenderer r;
    ASSERT_TRUE(r.hasFont()) << r.error();
    addText(frame, &label, {320, 480}, 48, 90, 1.5f);
    r.present(frame);
    // Turned a quarter: the text runs up the middle column, not along the middle row.
    EXPECT_GT(colours(r, 300, 300, 340, 660).size(), 5u);
    EXPECT_EQ(colours(r, 0, 470, 200, 490).size(), 1u);
}

TEST_F(Backend_Offscreen, MissingFontDrawsEverythingButText) {
    OffscreenRenderer r(640, 960, "/nonexistent/font.ttf");
    ASSERT_TRUE(r.ok());
    EXPECT_FALSE(r.hasFont());
    EXPECT_FALSE(r.error().empty());
    addText(frame, &label, {320, 800}, 64);
    addWorldTriangle(frame, {-1, -3}, {1, -3}, {0, -1}, kRed);
    r.present(frame);
    EXPECT_EQ(colours(r, 120, 130, 520, 190).size(), 1u);
    EXPECT_TRUE(near(r.pixel(320, 480 + 192 + 10), px(kRed)));
    // Null strings and empty strings are skipped quietly.
    frame.texts[0].text = nullptr;
    r.present(frame);
}

TEST(Backend_DrawListPainter, TextPixelSizes) {
    using eng::DrawListPainter;
    EXPECT_EQ(DrawListPainter::renderPixelSize(32.4f, true), 32);
    EXPECT_EQ(DrawListPainter::renderPixelSize(0.2f, true), 0);
    EXPECT_EQ(DrawListPainter::renderPixelSize(5000, true), 512);
    std::set<int> sizes;
    for (float wanted = 4; wanted < 200; wanted *= 1.01f) {
        int p = DrawListPainter::renderPixelSize(wanted, false);
        EXPECT_GE(p, wanted - 1e-3f);
        EXPECT_LE(p, wanted * 1.1f + 1);
        sizes.insert(p);
    }
    EXPECT_LT(sizes.size(), 60u);  // about eight per doubling
}

// The window's first picture draws its flat shapes through one white texel (SdlRenderer): the
// painter gives the same picture either way, world, canvas and translucent shapes alike.
TEST(Backend_DrawListPainter, FlatShapesThroughAWhiteTexelAreTheSamePicture) {
    DrawList frame;
    frame.background = kBackground;
    frame.cameraCenter = {0.3f, -0.2f};
    frame.cameraHalfHeight = 5;
    frame.cameraRotation = 7;
    addWorldTriangle(frame, {-1, -3}, {1, -3}, {0, -1}, kRed);
    addWorldTriangle(frame, {-2, 0}, {2, 0.5f}, {0, 3}, {0.1f, 0.8f, 0.3f, 0.55f});
    addCanvasTriangle(frame, {40, 40}, {600, 80}, {320, 900}, {0.9f, 0.7f, 0.2f, 0.35f});
    addCanvasTriangle(frame, {100, 500}, {500, 520}, {300, 700}, {0.25f, 0.2f, 0.95f, 1});

    auto paint = [&](bool throughTexel) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 270, 405, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        EXPECT_NE(renderer, nullptr) << SDL_GetError();
        std::vector<uint8_t> pixels;
        if (!renderer) return pixels;
        SDL_Texture* white = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
        const uint32_t texel = 0xffffffffu;
        EXPECT_EQ(SDL_UpdateTexture(white, nullptr, &texel, 4), 0);
        SDL_SetTextureBlendMode(white, SDL_BLENDMODE_BLEND);
        eng::DrawListPainter painter;
        if (throughTexel) painter.setFlatTexture(white);
        painter.paint(renderer, frame, surface->w, surface->h);
        const auto* bytes = static_cast<const uint8_t*>(surface->pixels);
        pixels.assign(bytes, bytes + size_t(surface->pitch) * surface->h);
        SDL_DestroyTexture(white);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        return pixels;
    };
    std::vector<uint8_t> plain = paint(false), throughTexel = paint(true);
    ASSERT_FALSE(plain.empty());
    ASSERT_EQ(plain.size(), throughTexel.size());
    // The same shapes in the same places; the colours only as near as the tint's rounding.
    int worst = 0;
    for (size_t i = 0; i < plain.size(); ++i) worst = std::max(worst, std::abs(int(plain[i]) - int(throughTexel[i])));
    EXPECT_LE(worst, 3);
}
