// The game fills a desktop window of any shape: no bars, the top bar and the footer at the
// window's edges, nothing that takes a press over another one.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "ShotRun.h"
#include "engine/ui/InterfaceDump.h"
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
