#include "engine/backend/FrameStepper.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// Rounding of repeated small sums must not lose a step: 144 presents of 1/144 s are 60 steps.
constexpr double kSlack = 1e-9;
}  // namespace

FrameStepper::FrameStepper(int maxSteps) : maxSteps_(std::max(1, maxSteps)) {}

int FrameStepper::advance(double elapsedSeconds) {
    // A clock that steps back, or NaN from a broken clock, adds nothing.
    if (!(elapsedSeconds > 0)) elapsedSeconds = 0;
    elapsedSeconds = std::min(elapsedSeconds, 3600.0);
    carry_ += elapsedSeconds;
    double whole = std::floor((carry_ + kSlack) / kStep);
    int steps = static_cast<int>(std::min(whole, static_cast<double>(maxSteps_)));
    carry_ -= steps * kStep;
    if (whole > maxSteps_) {
        // Keep only the fraction of a step; the rest is gone for good.
        double keep = std::max(0.0, carry_ - std::floor((carry_ + kSlack) / kStep) * kStep);
        dropped_ += carry_ - keep;
        carry_ = keep;
    }
    if (carry_ < 0) carry_ = 0;
    return steps;
}

double FrameStepper::untilNextStep() const { return std::max(0.0, kStep - carry_); }

}  // namespace eng
