/*
 * Evaluates the sine and elastic eases through the engine's own math functions, the shorter
 * elastic overloads passing down to the one that takes a ready shift.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/core/DetMath.h"
#include "engine/core/Math.h"

namespace eng::ease {

float inSine(float t) { return 1.0f - eng::math::cos(t * kPi * 0.5f); }
float outSine(float t) { return eng::math::sin(t * kPi * 0.5f); }
float inOutSine(float t) { return -0.5f * (eng::math::cos(kPi * t) - 1.0f); }

float outElastic(float t) { return outElastic(t, 1.0f, 0.3f); }

float outElasticShift(float amplitude, float period) {
    float p = period > 0.0f ? period : 0.3f;
    // Amplitude 1 gives the same quarter period, as asin(1) is pi / 2; below 1 the arcsine would
    // have no value.
    if (amplitude < 1.0f) return p / 4.0f;
    return p / (2.0f * kPi) * eng::math::asin(1.0f / amplitude);
}

float outElastic(float t, float amplitude, float period, float shift) {
    // The ends are exact, not 2^-10 away from them.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    float p = period > 0.0f ? period : 0.3f;
    float a = amplitude < 1.0f ? 1.0f : amplitude;
    // The shift makes the sine -1 / a at t = 0, so the wave starts from 0.
    return a * eng::math::exp2(-10.0f * t) * eng::math::sin((t - shift) * (2.0f * kPi) / p) + 1.0f;
}

float outElastic(float t, float amplitude, float period) {
    return outElastic(t, amplitude, period, outElasticShift(amplitude, period));
}

}  // namespace eng::ease
