#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenBinding.h"
#include "engine/tween/TweenValue.h"

namespace eng {

// Restart jumps back to the start value each loop; Yoyo plays back and forth.
enum class LoopType : std::uint8_t { Restart, Yoyo };

// Game time stops with the time scale; unscaled time does not.
enum class TimeBase : std::uint8_t { Game, Unscaled };

// One tween, meant for designated initialisers:
//   tweens.to({.target = id, .property = scaleOf(t), .end = 1.2f, .duration = 0.4f,
//              .ease = EaseType::OutElastic, .amplitude = 1.5f, .period = 0.5f});
struct TweenParams {
    // Key for kill, pause and "is it tweening", and the id asked about liveness; 0 = none.
    std::uint64_t target = 0;
    TweenBinding property;
    TweenValue end;
    float duration = 0;
    EaseType ease = kDefaultEase;
    // Out-elastic only. The period is in seconds like the duration (Penner's p);
    // 0 means 0.3 of the duration.
    float amplitude = 1;
    float period = 0;
    float delay = 0;
    // Plays in all: 1 once, 2 twice (a yoyo there and back), -1 forever.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    TimeBase time = TimeBase::Game;
    // The end is an offset from the start value.
    bool relative = false;
    // Start here instead of at the property's value when the tween starts.
    std::optional<TweenValue> from;
    // Runs once when the last loop ends, or on a kill that asks to complete.
    std::function<void()> onComplete;
};

}  // namespace eng
