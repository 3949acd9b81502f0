#pragma once
#include <cstdint>

// Eases map the normalised time t in 0..1 to progress, 0 at t = 0 and 1 at t = 1
// (back and elastic eases leave 0..1 on the way). Plain functions, after Penner.
namespace eng::ease {

constexpr float kBackOvershoot = 1.70158f;

// The polynomial eases are inline: the tween loop evaluates one per tween per frame.
inline float linear(float t) { return t; }
inline float inQuad(float t) { return t * t; }
inline float outQuad(float t) { return t * (2.0f - t); }
inline float inOutQuad(float t) { return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t; }
inline float inCubic(float t) { return t * t * t; }
inline float outCubic(float t) {
    float u = t - 1.0f;
    return u * u * u + 1.0f;
}
inline float inOutCubic(float t) {
    if (t < 0.5f) return 4.0f * t * t * t;
    float u = 2.0f * t - 2.0f;
    return 0.5f * u * u * u + 1.0f;
}
inline float inBack(float t) {
    constexpr float s = kBackOvershoot;
    return t * t * ((s + 1.0f) * t - s);
}
inline float outBack(float t) {
    constexpr float s = kBackOvershoot;
    float u = t - 1.0f;
    return u * u * ((s + 1.0f) * u + s) + 1.0f;
}

float inSine(float t);
float outSine(float t);
float inOutSine(float t);

// Out-elastic with amplitude 1 and period 0.3.
float outElastic(float t);
// Penner's out-elastic with the duration taken as 1, so the period is a fraction of
// the duration; an amplitude below 1 acts as 1, a period of 0 or less as 0.3.
float outElastic(float t, float amplitude, float period);
// The same split in two, for a caller that evaluates one elastic every frame: the
// shift (an arcsine) depends only on amplitude and period, so work it out once.
float outElasticShift(float amplitude, float period);
float outElastic(float t, float amplitude, float period, float shift);

}  // namespace eng::ease

namespace eng {

enum class EaseType : std::uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    OutElastic,
};

// The ease tweens use when none is named.
constexpr EaseType kDefaultEase = EaseType::OutQuad;

// Evaluates an ease at t (clamped to 0..1). Amplitude and period (a fraction of the
// duration) matter only to OutElastic.
inline float evaluate(EaseType type, float t, float amplitude = 1.0f, float period = 0.3f) {
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    switch (type) {
        case EaseType::Linear:
            return ease::linear(t);
        case EaseType::InQuad:
            return ease::inQuad(t);
        case EaseType::OutQuad:
            return ease::outQuad(t);
        case EaseType::InOutQuad:
            return ease::inOutQuad(t);
        case EaseType::InCubic:
            return ease::inCubic(t);
        case EaseType::OutCubic:
            return ease::outCubic(t);
        case EaseType::InOutCubic:
            return ease::inOutCubic(t);
        case EaseType::InSine:
            return ease::inSine(t);
        case EaseType::OutSine:
            return ease::outSine(t);
        case EaseType::InOutSine:
            return ease::inOutSine(t);
        case EaseType::InBack:
            return ease::inBack(t);
        case EaseType::OutBack:
            return ease::outBack(t);
        case EaseType::OutElastic:
            return ease::outElastic(t, amplitude, period);
    }
    return ease::outQuad(t);
}

}  // namespace eng
