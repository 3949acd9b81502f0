#pragma once
// One keyframed property of an animator state: which object (the animator's own, or a child found
// by name anywhere below it), which property, and the keys. Values between keys are interpolated
// as the track's curve says; before the first key the first value holds, after the last the last.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

enum class AnimProperty : uint8_t {
    AnchoredPosition,  // 2 values
    AnchoredX,
    AnchoredY,
    Scale,       // 3 values: the transform's local scale
    Rotation,    // the transform's local rotation, degrees
    GroupAlpha,  // CanvasGroup alpha
    ImageAlpha,
    TextAlpha,
    ImageColor,  // 4 values
    TextColor,   // 4 values
    FillAmount,  // Image fill
    Active,      // the object's active flag: on while the value is above 0.5; never interpolated
};

enum class AnimCurve : uint8_t { Linear, Step, Smooth };

struct AnimKey {
    float time = 0;
    float v[4] = {0, 0, 0, 0};
};

struct AnimTrack {
    std::string target;  // empty: the animator's own object
    AnimProperty property = AnimProperty::GroupAlpha;
    AnimCurve curve = AnimCurve::Linear;
    std::vector<AnimKey> keys;  // in time order

    AnimTrack& key(float time, float a, float b = 0, float c = 0, float d = 0) {
        AnimKey k;
        k.time = time;
        k.v[0] = a, k.v[1] = b, k.v[2] = c, k.v[3] = d;
        keys.push_back(k);
        return *this;
    }
    AnimTrack& key(float time, Vec2 p) { return key(time, p.x, p.y); }
    AnimTrack& key(float time, Vec3 s) { return key(time, s.x, s.y, s.z); }
    AnimTrack& key(float time, Color c) { return key(time, c.r, c.g, c.b, c.a); }
    // For Active tracks.
    AnimTrack& keyOn(float time, bool on) { return key(time, on ? 1.0f : 0.0f); }
    AnimTrack& withCurve(AnimCurve c) {
        curve = c;
        return *this;
    }

    // The value at a time (into out[0..3]).
    void sample(float time, float* out) const;
};

}  // namespace eng
