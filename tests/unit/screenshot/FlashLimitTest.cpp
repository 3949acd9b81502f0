#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

#include "src/characters/CharBase.h"
#include "src/rings/RingBase.h"
#include "tests/unit/screenshot/ShotRun.h"

namespace {

// A swing is a rise or fall of the mean brightness by at least this much (0 to 1) from the last
// turning point; two opposite swings are one flash. Far below the usual 10 % for a whole screen,
// since the mean over the frame thins out a flash of one part of it.
constexpr float kSwing = 0.01f;
constexpr int kMaxFlashesPerSecond = 3;
constexpr int kFramesPerSecond = 60;

// The frames at which each swing completes.
std::vector<int> swings(const std::vector<float>& series) {
    std::vector<int> at;
    if (series.empty()) return at;
    // The highest and lowest point since the last turn; before the first swing, both are tracked.
    float hi = series[0], lo = series[0];
    int direction = 0;  // +1 rising, -1 falling, 0 not yet known
    for (int i = 1; i < int(series.size()); ++i) {
        const float v = series[size_t(i)];
        if (direction >= 0) hi = std::max(hi, v);
        if (direction <= 0) lo = std::min(lo, v);
        if (direction >= 0 && v <= hi - kSwing) {
            at.push_back(i);
            direction = -1;
            lo = v;
        } else if (direction <= 0 && v >= lo + kSwing) {
            at.push_back(i);
            direction = 1;
            hi = v;
        }
    }
    return at;
}

// The most flashes within any one second.
int worstSecond(const std::vector<float>& series) {
    auto s = swings(series);
    int worst = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        size_t j = i;
        while (j < s.size() && s[j] - s[i] < kFramesPerSecond) ++j;
        worst = std::max(worst, int(j - i) / 2);
    }
    return worst;
}

TEST(FlashLimit_Counter, CountsOppositeSwingsWithinASecond) {
    struct Case {
        const char* name;
        float hz;  // blinks per second; 0 for a steady fade
        float depth;
        int expected;
    } cases[] = {
        {"a slow fade", 0, 0.5f, 0},          {"two blinks a second", 2, 0.2f, 2},       {"three blinks a second", 3, 0.2f, 3},
        {"five blinks a second", 5, 0.2f, 5}, {"a shimmer below a swing", 8, 0.004f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float> series;
        for (int f = 0; f < 3 * kFramesPerSecond; ++f) {
            const float t = float(f) / kFramesPerSecond;
            series.push_back(c.hz == 0 ? 0.8f - c.depth * t / 3 : 0.5f + c.depth * 0.5f * float(std::sin(2 * eng::kPi * c.hz * t)));
        }
        EXPECT_NEAR(worstSecond(series), c.expected, 1);
    }
}

// A run through a rainbow ring and the multiplier's pop to its death and back to the menu, drawn
// frame by frame: the mean brightness of the whole frame and of the play field round the ball never
// swings back and forth more than three times in a second, with reduced motion or without.
TEST(FlashLimit_Run, NoMoreThanThreeFlashesASecondThroughADeath) {
    for (int reduce : {0, 1}) {
        SCOPED_TRACE(reduce ? "reduce motion" : "full motion");
        shot::ShotRun run({{"KEY_ReduceMotion", reduce}});
        run.startRun();
        run.app().setAutoplay(true);
        auto rainbowComing = [&] {
            if (!run.level()) return false;
            for (RingBase* r : run.level()->GetRings())
                if (r && r->GetRingType() == RingBase::Ring_Type::rainbow) return true;
            return false;
        };
        ASSERT_TRUE(run.until(rainbowComing, 60 * 60));

        constexpr int kW = 320, kH = 480;
        eng::OffscreenRenderer shot(kW, kH);
        ASSERT_TRUE(shot.ok()) << shot.error();
        std::vector<float> whole, field;
        auto record = [&] {
            run.drawnFrame(shot);
            double all = 0, mid = 0;
            int midCount = 0;
            for (int y = 0; y < kH; y += 2)
                for (int x = 0; x < kW; x += 2) {
                    const float g = shot::greyLevel(shot.pixel(x, y));
                    all += g;
                    if (std::abs(x - kW / 2) < kW / 3 && std::abs(y - kH / 2) < kW / 3) {
                        mid += g;
                        ++midCount;
                    }
                }
            whole.push_back(float(all / (kW / 2 * kH / 2)));
            field.push_back(float(mid / midCount));
        };
        // The rainbow ring closes in and is passed, the multiplier pops up and flies to its place.
        auto multiplied = [&] { return run.level() && run.level()->GetScoreMultiplier() >= 2; };
        for (int f = 0; f < 60 * 10 && !multiplied(); ++f) record();
        ASSERT_TRUE(multiplied());
        // Then the player stops, so a ring soon kills the ball.
        run.app().setAutoplay(false);
        int deathFrame = -1;
        for (int f = 0; f < 60 * 40 && deathFrame < 0; ++f) {
            record();
            CharBase* ball = run.level() ? run.level()->GetCharacter() : nullptr;
            if (ball && ball->GetIsDead()) deathFrame = f;
        }
        ASSERT_GE(deathFrame, 0) << "the ball died";
        // The death effect, the grey-out, the game over and the menu coming back.
        for (int f = 0; f < 60 * 4; ++f) record();
        EXPECT_LE(worstSecond(whole), kMaxFlashesPerSecond) << "whole frame";
        EXPECT_LE(worstSecond(field), kMaxFlashesPerSecond) << "play field";
    }
}

}  // namespace
