/*
 * Evaluates a track at one moment by finding the keys on either side of the time and blending
 * them, with the end values held outside the keys.
 */
#include "engine/ui/AnimTrack.h"

namespace eng {

void AnimTrack::sample(float time, float* out) const {
    for (int i = 0; i < 4; ++i) out[i] = 0;
    if (keys.empty()) return;
    const bool step = curve == AnimCurve::Step || property == AnimProperty::Active;
    size_t hi = 0;
    while (hi < keys.size() && keys[hi].time <= time) ++hi;
    const AnimKey* a = hi == 0 ? &keys.front() : &keys[hi - 1];
    const AnimKey* b = hi < keys.size() ? &keys[hi] : a;
    float t = 0;
    // With keys at 0 and 2, time 0.5 gives t 0.25, which Smooth turns into 0.15625.
    if (!step && a != b && b->time > a->time && hi > 0) {
        t = (time - a->time) / (b->time - a->time);
        if (curve == AnimCurve::Smooth) t = t * t * (3 - 2 * t);
    }
    for (int i = 0; i < 4; ++i) out[i] = lerp(a->v[i], b->v[i], t);
}

}  // namespace eng
