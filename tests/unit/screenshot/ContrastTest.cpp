#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "engine/backend/OffscreenRenderer.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/ScreenShape.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/app/GameApp.h"
#include "src/characters/CharBase.h"
#include "src/game/GameController.h"
#include "src/play/LevelBase.h"

namespace {

using Pixel = eng::OffscreenRenderer::Pixel;

// Relative luminance as WCAG defines it, for channels from 0 to 1. Each channel is turned from
// sRGB to linear light before weighting, so a grey of 0.5 comes out near 0.21, not 0.5.
double Luminance(double r, double g, double b) {
    auto lin = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}

// The WCAG contrast ratio. The swap puts the lighter value on top, so the order of arguments does
// not matter and the result runs from 1 for equal values to 21 for black on white (1.05 / 0.05).
double Contrast(double la, double lb) {
    if (la < lb) std::swap(la, lb);
    return (la + 0.05) / (lb + 0.05);
}

// The alpha an element is drawn with: its own times every group above it.
float DrawnAlpha(eng::GameObject& o, float own) {
    // The walk starts at the object itself, so a group on it counts too: an own alpha of 0.8 under
    // a group at 0.5 gives 0.4.
    float a = own;
    for (eng::GameObject* p = &o; p; p = p->parent())
        if (auto* g = p->getComponent<eng::CanvasGroup>()) a *= g->alpha;
    return a;
}

struct Finding {
    std::string name;
    double ratio;
};

// A canvas point's pixel in a picture of the whole screen (top left origin).
Pixel At(const eng::OffscreenRenderer& r, const eng::ScreenShape& s, float x, float y) {
    return r.pixel(int((x - s.x) * s.scale), r.height() - 1 - int((y - s.y) * s.scale));
}

// Every shown text, and every shown icon, against the colour that fills most of its rectangle on
// the drawn picture (what it stands on), or against its rim when it has one.
std::vector<Finding> Measure(twq::GameApp& app, eng::OffscreenRenderer& renderer,
                             const eng::ScreenShape& screen = eng::ScreenShape::reference()) {
    std::vector<Finding> out;
    app.engine().forEachObject([&](eng::GameObject& o) {
        if (!o.activeInHierarchy()) return;
        auto* rect = o.getComponent<eng::RectTransform>();
        if (!rect) return;
        eng::Color ink;
        auto* text = o.getComponent<eng::Text>();
        auto* img = o.getComponent<eng::Image>();
        if (text && text->enabled() && !text->text.empty() && text->text != " ") {
            ink = text->color;
        } else if (img && img->enabled() && img->sprite.rfind("Icons/", 0) == 0 && img->sprite != "Icons/Coin") {
            ink = img->color;
        } else {
            return;
        }
        float a = DrawnAlpha(o, ink.a);
        float scale = 1;
        for (eng::GameObject* p = &o; p; p = p->parent()) scale *= p->transform.localScale.x;
        if (a < 0.95f || scale < 0.5f) return;
        eng::Rect r = rect->canvasRect();
        if (r.width < 4 || r.height < 4 || r.x < screen.x || r.y < screen.y || r.x + r.width > screen.x + screen.width ||
            r.y + r.height > screen.y + screen.height)
            return;
        double behind;
        if (text && text->outline) {
            behind = Luminance(text->outlineColor.r, text->outlineColor.g, text->outlineColor.b);
        } else {
            // What the element stands on: the commonest colour inside its rectangle that is not
            // its own (glyph pixels are left out).
            std::map<uint32_t, int> count;
            auto ch = [](float v) { return int(std::lround(eng::clamp01(v) * 255)); };
            for (float y = r.y; y < r.y + r.height; y += 2)
                for (float x = r.x; x < r.x + r.width; x += 2) {
                    Pixel p = At(renderer, screen, x, y);
                    int d = std::abs(p.r - ch(ink.r)) + std::abs(p.g - ch(ink.g)) + std::abs(p.b - ch(ink.b));
                    if (d < 60) continue;
                    ++count[uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | p.b];
                }
            uint32_t mode = 0;
            int best = -1;
            for (auto& [c, n] : count)
                if (n > best) best = n, mode = c;
            behind = Luminance(((mode >> 16) & 255) / 255.0, ((mode >> 8) & 255) / 255.0, (mode & 255) / 255.0);
        }
        out.push_back(
            {(o.parent() ? o.parent()->name + "/" : std::string()) + o.name, Contrast(Luminance(ink.r, ink.g, ink.b), behind)});
    });
    return out;
}

// The menu and a run, in the day and in the night look: every text and icon at least 4.5:1.
TEST(Screenshot_Contrast, EveryTextAndIconStandsOutInBothLooks) {
    for (bool night : {false, true}) {
        for (bool run : {false, true}) {
            SCOPED_TRACE(std::string(night ? "night " : "day ") + (run ? "run" : "menu"));
            twq::AppOptions o;
            o.headless = true;
            o.freshData = true;
            // Each of the four combinations gets a folder of its own, so no stored settings pass
            // from one to the next.
            o.dataDir = (std::filesystem::temp_directory_path() /
                         ("twirqs-contrast-" + std::to_string(::getpid()) + (night ? "n" : "d") + (run ? "r" : "m")))
                            .string();
            o.seed = 5;
            twq::GameApp app(o);
            auto& prefs = app.engine().prefs();
            // Set before boot, so that the app starts up with these values.
            prefs.setInt("keyIsFirstTimeLaunch", 1);
            prefs.setInt("lifeTimePlays", 12);
            prefs.setInt("currency", 1234);
            prefs.setInt("isNightMode", night ? 1 : 0);
            app.boot();
            for (int i = 0; i < 60 * 6; ++i) app.step({});
            if (run) {
                app.setAutoplay(true);
                if (auto* gc = GameController::_instance) gc->GameStart();
                for (int i = 0; i < 60 * 6; ++i) app.step({});
            }
            eng::OffscreenRenderer renderer(640, 960);
            ASSERT_TRUE(renderer.ok()) << renderer.error();
            // Attached for a single step, so only that frame is drawn. It is detached again
            // because the renderer is destroyed before the app, which would otherwise keep a
            // dangling pointer.
            app.engine().setRenderer(&renderer);
            app.step({});
            app.engine().setRenderer(nullptr);
            auto found = Measure(app, renderer);
            // Guards against an empty pass: with nothing found, the ratio loop below would check
            // nothing.
            EXPECT_GE(found.size(), run ? 1u : 9u);
            for (auto& f : found) EXPECT_GE(f.ratio, 4.5) << f.name;
            if (const char* dir = std::getenv("TWIRQS_SHOT_DIR"))
                renderer.savePng(std::string(dir) + "/" + (night ? "night" : "day") + (run ? "-run" : "-menu") + ".png");
        }
    }
}

}  // namespace

namespace {

// The lesson's halt, in both looks and on every upright window from a small phone to a large
// one, as the whole screen lays it out: its texts stand out from what they stand on (the
// message's card over the rings) and keep a margin from the screen's sides.
TEST(Screenshot_Contrast, TheLessonsTextsStandOutAndFitWithMargins) {
    struct Window {
        int w, h;
    };
    const Window windows[] = {{640, 960},  {360, 640},   {390, 844}, {412, 915}, {540, 810},
                              {768, 1024}, {1080, 1920}, {844, 390}, {1280, 720}};
    for (Window window : windows)
        for (bool night : {false, true}) {
            SCOPED_TRACE(testing::Message() << window.w << "x" << window.h << (night ? " night" : " day"));
            twq::AppOptions o;
            o.headless = true;
            o.freshData = true;
            o.dataDir = (std::filesystem::temp_directory_path() /
                         ("twirqs-lesson-" + std::to_string(::getpid()) + "-" + std::to_string(window.w) + (night ? "n" : "d")))
                            .string();
            o.seed = 5;
            twq::GameApp app(o);
            app.engine().prefs().setInt("isNightMode", night ? 1 : 0);
            const eng::ScreenShape screen = eng::ScreenShape::of(float(window.w), float(window.h));
            app.setScreen(screen);
            app.boot();
            app.setAutoplay(true);
            eng::GameObject* gotIt = nullptr;
            for (int i = 0; i < 60 * 30 && !(gotIt && gotIt->activeInHierarchy()); ++i) {
                app.step({});
                gotIt = app.engine().findAny("gotItBtn");
            }
            ASSERT_TRUE(gotIt && gotIt->activeInHierarchy());
            app.setAutoplay(false);
            for (int i = 0; i < 40; ++i) app.step({});
            eng::OffscreenRenderer renderer(window.w, window.h);
            ASSERT_TRUE(renderer.ok()) << renderer.error();
            app.engine().setRenderer(&renderer);
            app.step({});
            app.engine().setRenderer(nullptr);
            bool lines = false;
            for (auto& f : Measure(app, renderer, screen)) {
                lines = lines || f.name == "_messageText/Lines";
                EXPECT_GE(f.ratio, 4.5) << f.name;
            }
            EXPECT_TRUE(lines) << "the message was measured";
            eng::GameObject* message = app.engine().findAny("Lines");
            ASSERT_NE(message, nullptr);
            eng::Color ink = message->getComponent<eng::Text>()->color;
            // The card as drawn beside the lines, inside its rounded end, against the lines' ink.
            eng::GameObject* card = app.engine().findAny("messageBackdrop");
            ASSERT_TRUE(card && card->activeInHierarchy());
            eng::Rect c = card->getComponent<eng::RectTransform>()->canvasRect();
            Pixel beside = At(renderer, screen, c.x + c.height / 2, c.y + c.height / 2);
            EXPECT_GE(Contrast(Luminance(ink.r, ink.g, ink.b), Luminance(beside.r / 255.0, beside.g / 255.0, beside.b / 255.0)),
                      4.5);
            // No glyph of the message within 24 canvas units of the screen's sides.
            eng::Rect r = message->getComponent<eng::RectTransform>()->canvasRect();
            auto ch = [](float v) { return int(std::lround(eng::clamp01(v) * 255)); };
            const int margin = int(std::ceil(24 * screen.scale));
            int inked = 0;
            for (float y = r.y; y < r.y + r.height; y += 1 / screen.scale) {
                const int row = renderer.height() - 1 - int((y - screen.y) * screen.scale);
                for (int x = 0; x < renderer.width(); ++x) {
                    if (x == margin) x = renderer.width() - margin;
                    Pixel p = renderer.pixel(x, row);
                    int d = std::abs(p.r - ch(ink.r)) + std::abs(p.g - ch(ink.g)) + std::abs(p.b - ch(ink.b));
                    if (d < 60) ++inked;
                }
            }
            EXPECT_EQ(inked, 0) << "ink within " << margin << " pixels of a side";
            if (const char* dir = std::getenv("TWIRQS_SHOT_DIR"))
                renderer.savePng(std::string(dir) + "/lesson-" + std::to_string(window.w) + "x" + std::to_string(window.h) +
                                 (night ? "-night" : "-day") + ".png");
        }
}

// The lesson's arrow (the ball) at night, in every colour it can take, stands out from the
// ground by 3:1 at least, as drawn and as the palette gives it.
TEST(Screenshot_Contrast, TheNightLessonsArrowStandsOutFromTheGround) {
    twq::AppOptions o;
    o.headless = true;
    o.freshData = true;
    o.dataDir = (std::filesystem::temp_directory_path() / ("twirqs-arrow-" + std::to_string(::getpid()))).string();
    o.seed = 5;
    twq::GameApp app(o);
    app.engine().prefs().setInt("isNightMode", 1);
    app.boot();
    // The first message is up: "Tap To Change the arrow's Direction".
    for (int i = 0; i < 60 * 4; ++i) app.step({});
    auto* gc = GameController::_instance;
    ASSERT_TRUE(gc && gc->levelController.get());
    LevelBase* level = gc->levelController.get();
    CharBase* ball = level->GetCharacter();
    ASSERT_NE(ball, nullptr);
    const auto& palette = level->PaletteInUse();
    ASSERT_FALSE(palette.empty());
    eng::OffscreenRenderer renderer(640, 960);
    ASSERT_TRUE(renderer.ok()) << renderer.error();
    for (size_t i = 0; i < palette.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "colour " << i);
        ball->UpdateColor(palette[i]);
        app.engine().setRenderer(&renderer);
        app.step({});
        app.engine().setRenderer(nullptr);
        const Pixel ground = renderer.pixel(4, 4);
        const double groundLum = Luminance(ground.r / 255.0, ground.g / 255.0, ground.b / 255.0);
        EXPECT_GE(Contrast(Luminance(palette[i].r, palette[i].g, palette[i].b), groundLum), 3.0) << "in the palette";
        // As drawn: the commonest colour of the ball's box that is not the ground.
        const eng::Vec3 at = ball->gameObject().transform.position();
        const float cx = 320 + at.x * 96, cy = 480 + at.y * 96;
        std::map<uint32_t, int> count;
        for (int y = int(cy) - 24; y < int(cy) + 24; ++y)
            for (int x = int(cx) - 24; x < int(cx) + 24; ++x) {
                Pixel p = renderer.pixel(x, 959 - y);
                if (std::abs(p.r - ground.r) + std::abs(p.g - ground.g) + std::abs(p.b - ground.b) < 30) continue;
                ++count[uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | p.b];
            }
        ASSERT_FALSE(count.empty()) << "the arrow is drawn";
        auto most = std::max_element(count.begin(), count.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
        const double drawn = Luminance(((most >> 16) & 255) / 255.0, ((most >> 8) & 255) / 255.0, (most & 255) / 255.0);
        EXPECT_GE(Contrast(drawn, groundLum), 3.0) << "as drawn";
    }
}

}  // namespace
