#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "engine/backend/OffscreenRenderer.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Camera.h"
#include "src/app/GameApp.h"
#include "src/characters/CharBase.h"
#include "src/game/GameController.h"
#include "src/play/LevelBase.h"
#include "src/rings/RingBase.h"
#include "src/rings/RingPiece.h"

namespace {

using Pixel = eng::OffscreenRenderer::Pixel;

bool near(const Pixel& p, const eng::Color& c, int tolerance) {
    auto ch = [](float v) { return int(std::lround(eng::clamp01(v) * 255)); };
    return std::abs(p.r - ch(c.r)) <= tolerance && std::abs(p.g - ch(c.g)) <= tolerance && std::abs(p.b - ch(c.b)) <= tolerance;
}

// A run in progress, drawn offscreen: the picture is not blank, the ball's colour is where the ball
// is, and the front ring's colours are on screen.
TEST(Screenshot_Run, ShowsTheBallAndTheRingsInTheirColours) {
    twq::AppOptions o;
    o.headless = true;
    o.freshData = true;
    o.dataDir = (std::filesystem::temp_directory_path() / ("twirqs-shot-" + std::to_string(::getpid()))).string();
    o.seed = 3;
    twq::GameApp app(o);
    app.engine().prefs().setInt("keyIsFirstTimeLaunch", 1);
    app.boot();
    for (int i = 0; i < 60 * 5; ++i) app.step({});  // start-up and the menu
    eng::FrameInput tap;
    tap.pointerDown = tap.pointerHeld = true;
    tap.pointerPos = {320, 300};
    app.step(tap);
    eng::FrameInput up;
    up.pointerUp = true;
    app.step(up);
    app.setAutoplay(true);
    LevelBase* level = nullptr;
    for (int i = 0; i < 60 * 20; ++i) {
        app.step({});
        level = GameController::_instance ? GameController::_instance->levelController.get() : nullptr;
        if (level && level->GetRings().size() >= 2 && i > 60 * 4) break;
    }
    ASSERT_NE(level, nullptr);
    ASSERT_GE(level->GetRings().size(), 1u);

    eng::OffscreenRenderer renderer(640, 960);
    ASSERT_TRUE(renderer.ok()) << renderer.error();
    app.engine().setRenderer(&renderer);
    app.step({});
    app.engine().setRenderer(nullptr);

    // Not blank: many colours.
    std::set<uint32_t> colours;
    for (int y = 0; y < 960; y += 8)
        for (int x = 0; x < 640; x += 8) {
            Pixel p = renderer.pixel(x, y);
            colours.insert(uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | p.b);
        }
    EXPECT_GT(colours.size(), 8u);
    if (const char* out = std::getenv("TWIRQS_SHOT")) renderer.savePng(out);

    // The ball: its colour within a few pixels of its centre.
    CharBase* ball = level->GetCharacter();
    ASSERT_NE(ball, nullptr);
    eng::Camera* cam = eng::Camera::main(app.engine());
    ASSERT_NE(cam, nullptr);
    eng::Vec2 at = cam->worldToCanvas(ball->gameObject().transform.position().xy());
    int bx = int(at.x), by = 960 - int(at.y);
    int ballHits = 0;
    for (int dy = -12; dy <= 12; ++dy)
        for (int dx = -12; dx <= 12; ++dx)
            if (near(renderer.pixel(bx + dx, by + dy), ball->GetShownColor(), 40)) ++ballHits;
    EXPECT_GT(ballHits, 10) << "ball at " << bx << "," << by;

    // The rings: each colour of the front ring shows somewhere.
    RingBase* front = level->GetRings().front();
    for (RingPiece* piece : front->GetPieces()) {
        eng::Color c = piece->spr ? piece->spr->color : piece->color;
        int hits = 0;
        for (int y = 0; y < 960 && hits < 20; y += 2)
            for (int x = 0; x < 640 && hits < 20; x += 2)
                if (near(renderer.pixel(x, y), c, 12)) ++hits;
        EXPECT_GE(hits, 20) << "no piece colour " << c.r << "," << c.g << "," << c.b;
    }
    // The app is still running: its settings writer may be saving as the folder goes.
    std::error_code ec;
    std::filesystem::remove_all(o.dataDir, ec);
}

}  // namespace
