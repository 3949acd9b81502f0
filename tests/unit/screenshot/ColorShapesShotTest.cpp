#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "src/access/AccessSettings.h"
#include "src/access/ColorMark.h"
#include "src/characters/CharBase.h"
#include "src/rings/RingBase.h"
#include "src/rings/RingPiece.h"
#include "tests/unit/screenshot/ShotRun.h"

namespace {

// The dark core of a mark as it stands on screen, in grey levels: sampled on a grid in the mark's
// own frame (its up along the grid's up), so two marks compare whatever way they face.
constexpr int kGrid = 16;
constexpr float kDark = 0.25f;

std::vector<bool> darkCore(const eng::OffscreenRenderer& shot, const eng::Camera& cam, const ColorMark& mark) {
    std::vector<bool> out(size_t(kGrid * kGrid));
    const auto& t = mark.gameObject().transform;
    const eng::Vec2 at = t.position().xy();
    for (int y = 0; y < kGrid; ++y)
        for (int x = 0; x < kGrid; ++x) {
            eng::Vec2 local{((x + 0.5f) / kGrid - 0.5f) * mark.worldSize, ((y + 0.5f) / kGrid - 0.5f) * mark.worldSize};
            eng::Vec2 c = cam.worldToCanvas(at + eng::rotate(local, t.rotation()));
            auto p = shot.pixel(int(c.x), shot.height() - 1 - int(c.y));
            out[size_t(y * kGrid + x)] = shot::greyLevel(p) < kDark;
        }
    return out;
}

float overlap(const std::vector<bool>& a, const std::vector<bool>& b) {
    int both = 0, any = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        both += a[i] && b[i];
        any += a[i] || b[i];
    }
    return any ? float(both) / float(any) : 0.0f;
}

int count(const std::vector<bool>& v) {
    int n = 0;
    for (bool b : v) n += b;
    return n;
}

}  // namespace

// With "Shapes on colours" on, a frame turned to grey levels still tells the ball's colour: the
// mark on the ball is the mark on the piece of its colour as the ring closes in, and not the mark
// of any other colour on that ring.
TEST(Screenshot_ColorShapes, InGreyTheBallsShapeIsThePieceItMustMeet) {
    shot::ShotRun run({{"KEY_ColorShapes", 1}});
    run.startRun();
    run.app().setAutoplay(true);
    auto closing = [&] {
        LevelBase* level = run.level();
        if (!level || level->GetRings().empty() || !level->GetCharacter()) return false;
        RingBase* front = level->GetRings().front();
        const float s = front->gameObject().transform.localScale.x;
        return front->GetRingType() == RingBase::Ring_Type::normal && s > 0.43f && s < 0.47f && run.engine().frameCount() > 60 * 9;
    };
    ASSERT_TRUE(run.until(closing, 60 * 30));

    eng::OffscreenRenderer shot(640, 960);
    ASSERT_TRUE(shot.ok()) << shot.error();
    run.drawnFrame(shot);
    if (const char* out = std::getenv("TWIRQS_SHOT")) shot.savePng(out);
    const eng::Camera* cam = eng::Camera::main(run.engine());
    ASSERT_NE(cam, nullptr);

    CharBase* ball = run.level()->GetCharacter();
    const ColorMark* ballMark = ColorMark::Of(ball->gameObject());
    ASSERT_NE(ballMark, nullptr);
    ASSERT_GE(ballMark->ShownSlot(), 0);
    const auto ballCore = darkCore(shot, *cam, *ballMark);
    EXPECT_GT(count(ballCore), kGrid * kGrid / 8) << "the ball shows its mark";

    int matching = 0, others = 0;
    for (RingPiece* piece : run.level()->GetRings().front()->GetPieces()) {
        const ColorMark* mark = ColorMark::Of(piece->gameObject());
        ASSERT_NE(mark, nullptr);
        SCOPED_TRACE(std::string(ColorMark::ShapeOf(piece->spr->color)));
        const float o = overlap(ballCore, darkCore(shot, *cam, *mark));
        if (piece->color == ball->GetContactColor()) {
            ++matching;
            EXPECT_EQ(mark->ShownSlot(), ballMark->ShownSlot());
            EXPECT_GT(o, 0.8f) << "the piece to meet shows the ball's mark";
        } else {
            ++others;
            EXPECT_NE(mark->ShownSlot(), ballMark->ShownSlot());
            EXPECT_LT(o, 0.7f) << "another colour's mark is another shape";
        }
    }
    EXPECT_GE(matching, 1);
    EXPECT_GE(others, 1);
}
