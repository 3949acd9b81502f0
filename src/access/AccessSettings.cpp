/*
 * Builds interface tween options; with reduceMotion set, amplitude and period are ignored and only
 * the delay carries over.
 */
#include "src/access/AccessSettings.h"

eng::TweenOptions AccessSettings::Swell(float amplitude, float period, float delay) {
    eng::TweenOptions o;
    o.delay = delay;
    if (reduceMotion) {
        o.ease = eng::EaseType::OutQuad;
        return o;
    }
    o.ease = eng::EaseType::OutElastic;
    o.amplitude = amplitude;
    o.period = period;
    return o;
}
