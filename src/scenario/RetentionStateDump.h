#pragma once
#include <nlohmann/json.hpp>

namespace twq {

// The state dump's sections of the first launch and of what brings a player back: the tutorial
// and the timed gift.
class RetentionStateDump {
public:
    // taps (0 to 6), GotIt, canSkip, success, startUsingBtn, and phase, message, appraisal.
    static nlohmann::json tutorial();
    // isActivated, remainingTime, and ticking, timeText.
    static nlohmann::json gift();
};

}  // namespace twq
