// The game fills a desktop window of any shape: no bars, the top bar and the footer at the
// window's edges, nothing that takes a press over another one.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "ShotRun.h"
#include "engine/input/FrameInput.h"
#include "engine/render/ScreenShape.h"
#include "engine/ui/InterfaceDump.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/UIController.h"

namespace {

using nlohmann::json;

struct Box {
    float x, y, w, h;
};

Box boxOf(const json& b) { return {b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>()}; }

bool overlap(const Box& a, const Box& b) { return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h; }

// The share of pixels in a band of rows that differ from the ground's colour.
double inkIn(const eng::OffscreenRenderer& r, int y0, int y1, eng::OffscreenRenderer::Pixel ground) {
    long ink = 0, all = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < r.width(); ++x, ++all) {
            auto p = r.pixel(x, y);
            if (std::abs(p.r - ground.r) + std::abs(p.g - ground.g) + std::abs(p.b - ground.b) > 24) ++ink;
        }
    return all ? double(ink) / double(all) : 0;
}

}  // namespace

TEST(Screenshot_WholeScreen, TheMenuFillsDesktopWindowsOfEveryShape) {
    const char* topBar[] = {"watchAdsBtn", "GiftsBtn", "NightBtn"};
    const char* footer[] = {"leaderboardsBtn", "shopBtn", "modesBtn", "shareBtn", "settingsBtn"};
    struct Size {
        int w, h;
    };
    for (Size size : {Size{540, 810}, Size{1080, 1920}, Size{1280, 720}, Size{844, 390}, Size{1024, 768}}) {
        SCOPED_TRACE(testing::Message() << size.w << "x" << size.h);
        shot::ShotRun run({{"lifeTimePlays", 12}});
        run.app().setScreen(eng::ScreenShape::of(float(size.w), float(size.h)));
        ASSERT_TRUE(run.until([] { return UIController::_instance && UIController::_instance->canStartGame; }, 60 * 10));
        run.frames(60);
        eng::OffscreenRenderer r(size.w, size.h);
        ASSERT_TRUE(r.ok());
        run.drawnFrame(r);

        // No bar: the rows at the top and the bottom hold the bars' controls, the corners the
        // ground's colour (a bar would be the same colour all across, controls and all).
        const auto ground = r.pixel(size.w / 2, 2);
        EXPECT_GT(inkIn(r, 0, size.h / 10, ground), 0.02) << "the top bar at the top";
        EXPECT_GT(inkIn(r, size.h - size.h / 8, size.h, ground), 0.02) << "the footer at the bottom";
        // Nor at the sides: the ground's colour reaches the left and right edges.
        for (int x : {0, size.w - 1}) {
            const auto p = r.pixel(x, size.h / 2);
            EXPECT_LT(std::abs(p.r - ground.r) + std::abs(p.g - ground.g) + std::abs(p.b - ground.b), 8) << "a bar at x " << x;
        }

        const json ui = eng::InterfaceDump::build(run.engine());
        const json& boxes = ui["box"];
        const float w = float(size.w), h = float(size.h);
        for (const char* name : topBar) {
            ASSERT_TRUE(boxes.contains(name)) << name;
            Box b = boxOf(boxes[name]);
            EXPECT_LT(b.y, h * 0.06f) << name << " at the top edge";
        }
        // The top bar's last button at the right edge, the footer's first near the left one and
        // its last near the right one (in a wide window a pair in each lower corner, beside the
        // play field, and the modes button over the left pair).
        Box night = boxOf(boxes["NightBtn"]);
        EXPECT_GT(night.x + night.w, w * 0.93f);
        Box first = boxOf(boxes["leaderboardsBtn"]);
        EXPECT_LT(first.x, w * 0.1f);
        Box last = boxOf(boxes["settingsBtn"]);
        EXPECT_GT(last.x + last.w, w * 0.9f);
        const bool wide = w > h;
        for (const char* name : footer) {
            ASSERT_TRUE(boxes.contains(name)) << name;
            Box b = boxOf(boxes[name]);
            if (wide && std::string(name) == "modesBtn") {
                EXPECT_GT(b.y, h * 0.5f) << "the modes button in the lower half";
                EXPECT_LT(b.x + b.w, first.x + first.w * 2.5f) << "the modes button over the left pair";
                continue;
            }
            EXPECT_GT(b.y + b.h, h * 0.9f) << name << " at the bottom edge";
        }
        // Every shown control inside the window, none over another.
        std::vector<std::pair<std::string, Box>> shown;
        for (auto it = boxes.begin(); it != boxes.end(); ++it) {
            Box b = boxOf(it.value());
            if (b.w <= 0 || b.h <= 0 || !ui["clickable"].value(it.key(), false)) continue;
            EXPECT_GE(b.x, -0.5f) << it.key();
            EXPECT_GE(b.y, -0.5f) << it.key();
            EXPECT_LE(b.x + b.w, w + 0.5f) << it.key();
            EXPECT_LE(b.y + b.h, h + 0.5f) << it.key();
            shown.emplace_back(it.key(), b);
        }
        for (size_t i = 0; i < shown.size(); ++i)
            for (size_t j = i + 1; j < shown.size(); ++j)
                EXPECT_FALSE(overlap(shown[i].second, shown[j].second)) << shown[i].first << " and " << shown[j].first;
    }
}

namespace {

// A press of Space: a tap where no widget is.
void press(shot::ShotRun& run) {
    eng::FrameInput in;
    in.pressKey = true;
    run.app().step(in);
}

// Every shown control a press reaches: at its upright size (a finger's 80 units at the scale the
// window has upright), inside the window's safe area, none over another.
void expectControlsWholeAndApart(shot::ShotRun& run, const char* where) {
    SCOPED_TRACE(where);
    const eng::ScreenShape& s = run.engine().screen();
    const float finger = 80 * eng::ScreenShape::of(s.windowHeight, s.windowWidth).scale;
    const json ui = eng::InterfaceDump::build(run.engine());
    std::vector<std::pair<std::string, Box>> reached;
    for (auto it = ui["box"].begin(); it != ui["box"].end(); ++it) {
        const Box b = boxOf(it.value());
        if (b.w <= 0 || b.h <= 0 || !ui["clickable"].value(it.key(), false) || !ui["reach"].value(it.key(), false)) continue;
        // Waiting off the screen (the footer below it during the lesson) is not shown.
        if (b.x >= s.windowWidth || b.y >= s.windowHeight || b.x + b.w <= 0 || b.y + b.h <= 0) continue;
        EXPECT_GE(b.w, finger - 0.05f) << it.key();
        EXPECT_GE(b.h, finger - 0.05f) << it.key();
        reached.emplace_back(it.key(), b);
        // The whole screen as a button (a card any tap takes away) reaches its edges.
        if (b.w >= s.windowWidth - 0.5f && b.h >= s.windowHeight - 0.5f) continue;
        EXPECT_GE(b.x, s.insetLeft - 0.5f) << it.key();
        EXPECT_GE(b.y, s.insetTop - 0.5f) << it.key();
        EXPECT_LE(b.x + b.w, s.windowWidth - s.insetRight + 0.5f) << it.key();
        EXPECT_LE(b.y + b.h, s.windowHeight - s.insetBottom + 0.5f) << it.key();
    }
    const auto apart = [](const Box& a, const Box& b) {
        return a.x + a.w <= b.x + 0.5f || b.x + b.w <= a.x + 0.5f || a.y + a.h <= b.y + 0.5f || b.y + b.h <= a.y + 0.5f;
    };
    for (size_t i = 0; i < reached.size(); ++i)
        for (size_t j = i + 1; j < reached.size(); ++j)
            EXPECT_TRUE(apart(reached[i].second, reached[j].second)) << reached[i].first << " and " << reached[j].first;
}

// Where an object's pivot is, in the window's units from its left edge.
float windowX(shot::ShotRun& run, const char* name) {
    eng::GameObject* o = run.engine().findAny(name);
    EXPECT_NE(o, nullptr) << name;
    if (!o) return 0;
    const eng::ScreenShape& s = run.engine().screen();
    return (o->getComponent<eng::RectTransform>()->canvasPivot().x - s.x) * s.scale;
}

}  // namespace

// On its side (a phone with its notch and home indicator, a desktop window, a tablet) the lesson,
// a run, its game over and a mode's rule card keep every control at its upright size, inside the
// safe area and apart; the lesson's demonstration and "Got it" and a run's score stand beside the
// play field (its middle column, two thirds of the height wide), the play field whole at full
// height.
TEST(Screenshot_WholeScreen, OnItsSideEveryScreenKeepsItsControlsWholeAndApart) {
    struct Shape {
        float w, h, top, right, bottom, left;
    };
    for (const Shape& shape : {Shape{844, 390, 0, 47, 21, 47}, Shape{1280, 720, 0, 0, 0, 0}, Shape{1024, 768, 0, 0, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << shape.w << "x" << shape.h);
        const auto screenOf = [&] {
            return eng::ScreenShape::of(shape.w, shape.h, shape.top, shape.right, shape.bottom, shape.left);
        };
        const eng::ScreenShape s = screenOf();
        ASSERT_TRUE(s.isWide());
        EXPECT_FLOAT_EQ(s.worldZoom(), s.height / 960);
        // The play field's column, in the window's units.
        const float fieldLeft = shape.w / 2 - s.height / 3 * s.scale, fieldRight = shape.w / 2 + s.height / 3 * s.scale;
        {
            shot::ShotRun lesson({{"keyIsFirstTimeLaunch", 0}});
            lesson.app().setScreen(screenOf());
            auto shown = [&](const char* name) {
                eng::GameObject* o = lesson.engine().findAny(name);
                return o && o->activeInHierarchy();
            };
            ASSERT_TRUE(lesson.until([&] { return shown("_messageText"); }, 60 * 8));
            lesson.frames(150);
            for (int i = 0; i < 8 && !shown("gotItBtn"); ++i) {
                press(lesson);
                lesson.frames(20);
            }
            ASSERT_TRUE(lesson.until([&] { return shown("gotItBtn"); }, 60 * 10));
            lesson.frames(30);
            expectControlsWholeAndApart(lesson, "the lesson's halt");
            EXPECT_LT(windowX(lesson, "TutorialDemo"), fieldLeft) << "the demonstration left of the play field";
            EXPECT_GT(windowX(lesson, "gotItBtn"), fieldRight) << "Got it right of the play field";
        }
        shot::ShotRun run({{"lifeTimePlays", 12}, {"TryFastMenuShown", 1}, {"highScoreFalse", 0}});
        run.app().setScreen(screenOf());
        ASSERT_TRUE(run.until([] { return UIController::_instance && UIController::_instance->canStartGame; }, 60 * 10));
        run.frames(60);
        expectControlsWholeAndApart(run, "the menu");
        press(run);
        ASSERT_TRUE(run.until([] { return GameController::_instance->isGameStarted; }, 60));
        run.frames(60);
        EXPECT_LT(windowX(run, "scoreText"), fieldLeft) << "a run's score left of the play field";
        EXPECT_LT(windowX(run, "multiplierText"), fieldLeft);
        // No taps: the first ring ends the run; the menu comes back with its lines.
        ASSERT_TRUE(run.until([] { return !GameController::_instance->isGameStarted; }, 60 * 60));
        ASSERT_TRUE(run.until([] { return UIController::_instance->canStartGame; }, 60 * 10));
        run.frames(60);
        expectControlsWholeAndApart(run, "the menu after a run");
        GameController::_instance->LoadGameMode(1);
        run.frames(5);
        ASSERT_TRUE(run.until([] { return UIController::_instance->canStartGame; }, 60 * 10));
        press(run);
        ASSERT_TRUE(run.until(
            [&] {
                eng::GameObject* card = run.engine().findAny("ruleCardBtn");
                return card && card->activeInHierarchy();
            },
            60 * 2));
        run.frames(30);
        expectControlsWholeAndApart(run, "the rule card");
    }
}
