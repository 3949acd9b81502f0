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
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/app/GameApp.h"
#include "src/game/GameController.h"

namespace {

using Pixel = eng::OffscreenRenderer::Pixel;

double Luminance(double r, double g, double b) {
    auto lin = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}

double Contrast(double la, double lb) {
    if (la < lb) std::swap(la, lb);
    return (la + 0.05) / (lb + 0.05);
}

// The alpha an element is drawn with: its own times every group above it.
float DrawnAlpha(eng::GameObject& o, float own) {
    float a = own;
    for (eng::GameObject* p = &o; p; p = p->parent())
        if (auto* g = p->getComponent<eng::CanvasGroup>()) a *= g->alpha;
    return a;
}

struct Finding {
    std::string name;
    double ratio;
};

// Every shown text, and every shown icon, against the colour that fills most of its rectangle on
// the drawn picture (what it stands on), or against its rim when it has one.
std::vector<Finding> Measure(twq::GameApp& app, eng::OffscreenRenderer& renderer) {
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
        if (r.width < 4 || r.height < 4 || r.x < 0 || r.y < 0 || r.x + r.width > 640 || r.y + r.height > 960) return;
        double behind;
        if (text && text->outline) {
            behind = Luminance(text->outlineColor.r, text->outlineColor.g, text->outlineColor.b);
        } else {
            // What the element stands on: the commonest colour inside its rectangle that is not
            // its own (glyph pixels are left out).
            std::map<uint32_t, int> count;
            auto ch = [](float v) { return int(std::lround(eng::clamp01(v) * 255)); };
            for (int y = int(r.y); y < int(r.y + r.height); y += 2)
                for (int x = int(r.x); x < int(r.x + r.width); x += 2) {
                    Pixel p = renderer.pixel(x, 959 - y);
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
            o.dataDir = (std::filesystem::temp_directory_path() /
                         ("twirqs-contrast-" + std::to_string(::getpid()) + (night ? "n" : "d") + (run ? "r" : "m")))
                            .string();
            o.seed = 5;
            twq::GameApp app(o);
            auto& prefs = app.engine().prefs();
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
            app.engine().setRenderer(&renderer);
            app.step({});
            app.engine().setRenderer(nullptr);
            auto found = Measure(app, renderer);
            EXPECT_GE(found.size(), run ? 1u : 9u);
            for (auto& f : found) EXPECT_GE(f.ratio, 4.5) << f.name;
            if (const char* dir = std::getenv("TWIRQS_SHOT_DIR"))
                renderer.savePng(std::string(dir) + "/" + (night ? "night" : "day") + (run ? "-run" : "-menu") + ".png");
        }
    }
}

}  // namespace

namespace {

// The lesson's halt, in both looks: its texts stand out from what they stand on (the message's
// card over the rings) and keep a margin from the canvas's sides.
TEST(Screenshot_Contrast, TheLessonsTextsStandOutAndFitWithMargins) {
    for (bool night : {false, true}) {
        SCOPED_TRACE(night ? "night" : "day");
        twq::AppOptions o;
        o.headless = true;
        o.freshData = true;
        o.dataDir = (std::filesystem::temp_directory_path() / ("twirqs-lesson-" + std::to_string(::getpid()) + (night ? "n" : "d")))
                        .string();
        o.seed = 5;
        twq::GameApp app(o);
        app.engine().prefs().setInt("isNightMode", night ? 1 : 0);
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
        eng::OffscreenRenderer renderer(640, 960);
        ASSERT_TRUE(renderer.ok()) << renderer.error();
        app.engine().setRenderer(&renderer);
        app.step({});
        app.engine().setRenderer(nullptr);
        bool lines = false;
        for (auto& f : Measure(app, renderer)) {
            lines = lines || f.name == "_messageText/Lines";
            EXPECT_GE(f.ratio, 4.5) << f.name;
        }
        EXPECT_TRUE(lines) << "the message was measured";
        // No glyph of the message within 24 units of a side.
        eng::GameObject* message = app.engine().findAny("Lines");
        ASSERT_NE(message, nullptr);
        eng::Color ink = message->getComponent<eng::Text>()->color;
        // The card as drawn beside the lines, inside its rounded end, against the lines' ink.
        eng::GameObject* card = app.engine().findAny("messageBackdrop");
        ASSERT_TRUE(card && card->activeInHierarchy());
        eng::Rect c = card->getComponent<eng::RectTransform>()->canvasRect();
        Pixel beside = renderer.pixel(int(c.x + c.height / 2), 959 - int(c.y + c.height / 2));
        EXPECT_GE(Contrast(Luminance(ink.r, ink.g, ink.b), Luminance(beside.r / 255.0, beside.g / 255.0, beside.b / 255.0)), 4.5);
        eng::Rect r = message->getComponent<eng::RectTransform>()->canvasRect();
        auto ch = [](float v) { return int(std::lround(eng::clamp01(v) * 255)); };
        for (int y = int(r.y); y < int(r.y + r.height); ++y)
            for (int x : {0, 1, 2, 8, 16, 23, 616, 624, 632, 637, 638, 639}) {
                Pixel p = renderer.pixel(x, 959 - y);
                int d = std::abs(p.r - ch(ink.r)) + std::abs(p.g - ch(ink.g)) + std::abs(p.b - ch(ink.b));
                EXPECT_GE(d, 60) << "ink at " << x << ", " << y;
            }
        if (const char* dir = std::getenv("TWIRQS_SHOT_DIR"))
            renderer.savePng(std::string(dir) + "/lesson-" + (night ? "night" : "day") + ".png");
    }
}

}  // namespace
