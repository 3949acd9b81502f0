#pragma once
#include <cstdint>
#include <functional>

#include "engine/tween/TweenBinding.h"
#include "engine/tween/TweenParams.h"
#include "engine/tween/TweenValue.h"

namespace eng {

// A shake of 1 to 3 components around the value the property has when the shake
// starts; the property is back at that value when it ends.
struct ShakeParams {
    std::uint64_t target = 0;
    TweenBinding property;
    float duration = 0;
    // Largest offset per component; a single float shakes every component alike.
    TweenValue strength = 1.0f;
    // Direction changes per second.
    float vibrato = 10;
    // Degrees of spread around the reversed direction at each change (0..180).
    float randomness = 90;
    // Strength falls to 0 over the duration.
    bool fadeOut = true;
    float delay = 0;
    TimeBase time = TimeBase::Game;
    std::function<void()> onComplete;
};

}  // namespace eng
