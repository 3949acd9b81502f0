#pragma once

namespace eng {

// Game time is a sum of 1/60 s steps and durations arrive as floats, so a duration that lands on a
// frame reads a hair over or under the sum (1.6f is a little above 96 frames). Every comparison
// of elapsed time with a duration allows this much for the rounding: far less than a frame, far
// more than the error.
constexpr double kTimeSlack = 1e-5;

// True once `elapsed` has reached `duration`, rounding allowed for.
constexpr bool timeReached(double elapsed, double duration) { return elapsed >= duration - kTimeSlack; }

}  // namespace eng
