#pragma once

namespace eng {

// Turns real time into whole simulation steps of exactly 1/60 s. At most maxSteps run per
// presented image; time beyond that is dropped so that a slow machine slows the game down
// instead of spiralling into ever longer catch-ups.
class FrameStepper {
public:
    static constexpr double kStep = 1.0 / 60.0;
    static constexpr int kDefaultMaxSteps = 4;

    explicit FrameStepper(int maxSteps = kDefaultMaxSteps);

    // Adds real time since the last call; returns the number of steps to run now.
    int advance(double elapsedSeconds);
    // Real time until the next step is due.
    double untilNextStep() const;
    // Forgets the time carried over, e.g. after the window was minimised.
    void reset() { carry_ = 0; }

    double carry() const { return carry_; }
    double droppedSeconds() const { return dropped_; }
    int maxSteps() const { return maxSteps_; }

private:
    int maxSteps_;
    double carry_ = 0;
    double dropped_ = 0;
};

}  // namespace eng
