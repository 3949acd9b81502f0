/*
 * Checks the easing functions against tabulated values, both called directly and through evaluate,
 * which picks one by its EaseType. The table covers the shared shape at quarter steps; the later
 * tests cover what it can't show: elastic parameters, overshoot, and times outside 0 to 1. The
 * functions keep no state between calls as far as these checks use them, so the tests can run in
 * any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/tween/Ease.h"

namespace {

using eng::EaseType;

struct EaseCase {
    const char* name;
    EaseType type;
    // The pointer type selects the overload taking time alone, so outElastic runs here with its
    // default amplitude and period.
    float (*fn)(float);
    float at[5];  // t = 0, 0.25, 0.5, 0.75, 1
};

// An Out row mirrors its In row, out(t) = 1 - in(1 - t): InBack at 0.75 is 0.1825903, so OutBack
// at 0.25 is 0.8174097. A new ease needs a row here to be covered by the quarter-step test.
const EaseCase kCases[] = {
    {"Linear", EaseType::Linear, eng::ease::linear, {0, 0.25f, 0.5f, 0.75f, 1}},
    {"InQuad", EaseType::InQuad, eng::ease::inQuad, {0, 0.0625f, 0.25f, 0.5625f, 1}},
    {"OutQuad", EaseType::OutQuad, eng::ease::outQuad, {0, 0.4375f, 0.75f, 0.9375f, 1}},
    {"InOutQuad", EaseType::InOutQuad, eng::ease::inOutQuad, {0, 0.125f, 0.5f, 0.875f, 1}},
    {"InCubic", EaseType::InCubic, eng::ease::inCubic, {0, 0.015625f, 0.125f, 0.421875f, 1}},
    {"OutCubic", EaseType::OutCubic, eng::ease::outCubic, {0, 0.578125f, 0.875f, 0.984375f, 1}},
    {"InOutCubic", EaseType::InOutCubic, eng::ease::inOutCubic, {0, 0.0625f, 0.5f, 0.9375f, 1}},
    {"InSine", EaseType::InSine, eng::ease::inSine, {0, 0.0761205f, 0.2928932f, 0.6173166f, 1}},
    {"OutSine", EaseType::OutSine, eng::ease::outSine, {0, 0.3826834f, 0.7071068f, 0.9238795f, 1}},
    {"InOutSine", EaseType::InOutSine, eng::ease::inOutSine, {0, 0.1464466f, 0.5f, 0.8535534f, 1}},
    {"InBack", EaseType::InBack, eng::ease::inBack, {0, -0.0641366f, -0.0876975f, 0.1825903f, 1}},
    {"OutBack", EaseType::OutBack, eng::ease::outBack, {0, 0.8174097f, 1.0876975f, 1.0641366f, 1}},
    {"OutElastic", EaseType::OutElastic, eng::ease::outElastic, {0, 0.9116117f, 1.015625f, 1.0055243f, 1}},
};

TEST(Tween_Eases, ValuesAtQuarterSteps) {
    const float ts[5] = {0, 0.25f, 0.5f, 0.75f, 1};
    for (const EaseCase& c : kCases) {
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(std::string(c.name) + " t=" + std::to_string(ts[i]));
            EXPECT_NEAR(c.fn(ts[i]), c.at[i], 1e-5f);
            // The same expected value through the enum catches a type wired to the wrong function,
            // which the direct call can't.
            EXPECT_NEAR(eng::evaluate(c.type, ts[i]), c.at[i], 1e-5f);
        }
    }
}

TEST(Tween_Eases, OutElasticAmplitudeAndPeriod) {
    struct Case {
        float amplitude, period, t, expected;
    };
    // The values follow 1 + a * 2^(-10t) * sin((t - s) * 2pi / p), where s is p / 4 at amplitude
    // 1. For amplitude 0.3, taken as 1, with p = 0.5 and t = 0.1, s is 0.125 and the sine is
    // -0.309017, so the result is 1 - 0.5 * 0.309017 = 0.8454915.
    const Case cases[] = {
        {1.0f, 0.3f, 0.25f, 0.9116117f},
        {1.0f, 0.3f, 0.5f, 1.015625f},
        {1.5f, 0.5f, 0.1f, 1.3771483f},
        {1.5f, 0.5f, 0.3f, 1.0189816f},
        {1.5f, 0.5f, 0.6f, 1.0117859f},
        {1.0f, 1.25f, 0.1f, 0.5618467f},
        {1.0f, 1.25f, 0.6f, 1.0155018f},
        // Below 1 the amplitude acts as 1.
        {0.3f, 0.5f, 0.1f, 0.8454915f},
        {0.7f, 0.5f, 0.3f, 1.1011271f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("a=" + std::to_string(c.amplitude) + " p=" + std::to_string(c.period) + " t=" + std::to_string(c.t));
        EXPECT_NEAR(eng::ease::outElastic(c.t, c.amplitude, c.period), c.expected, 1e-5f);
        EXPECT_NEAR(eng::evaluate(EaseType::OutElastic, c.t, c.amplitude, c.period), c.expected, 1e-5f);
    }
    // The ends are exact whatever the parameters.
    EXPECT_EQ(eng::ease::outElastic(0.0f, 1.5f, 0.5f), 0.0f);
    // The decaying sine alone would stop at 1 - 2^-10, about 0.99902, so this asks for equality
    // and not nearness.
    EXPECT_EQ(eng::ease::outElastic(1.0f, 1.5f, 0.5f), 1.0f);
    // A period of 0 falls back to 0.3.
    EXPECT_FLOAT_EQ(eng::ease::outElastic(0.37f, 1.0f, 0.0f), eng::ease::outElastic(0.37f));
}

TEST(Tween_Eases, BackEasesLeaveTheRange) {
    // Starting from the opposite ends lets any sample replace them; the fine steps land close
    // enough to the extremes for the 1e-4 tolerance.
    float lowest = 1, highest = 0;
    for (int i = 0; i <= 1000; ++i) {
        float t = i / 1000.0f;
        lowest = std::fmin(lowest, eng::ease::inBack(t));
        highest = std::fmax(highest, eng::ease::outBack(t));
    }
    // Overshoot 1.70158 is the one that dips by a tenth.
    EXPECT_NEAR(lowest, -0.1f, 1e-4f);
    EXPECT_NEAR(highest, 1.1f, 1e-4f);
}

TEST(Tween_Eases, EvaluateClampsTimeAndDefaultIsOutQuad) {
    EXPECT_EQ(eng::kDefaultEase, EaseType::OutQuad);
    // Without the clamp, InBack would give about -0.763 at -0.5, and OutQuad below would fall back
    // to 0.75 at 1.5.
    EXPECT_FLOAT_EQ(eng::evaluate(EaseType::InBack, -0.5f), 0.0f);
    EXPECT_FLOAT_EQ(eng::evaluate(EaseType::OutQuad, 1.5f), 1.0f);
    EXPECT_FLOAT_EQ(eng::evaluate(EaseType::OutElastic, 2.0f, 1.5f, 0.5f), 1.0f);
}

}  // namespace
