#include "engine/backend/FrameLoop.h"

namespace eng {

FrameLoop::FrameLoop(int maxStepsPerImage) : stepper_(maxStepsPerImage) {}

void FrameLoop::run(FrameHost& host, const StepFn& step, const DrawFn& draw) {
    while (iterate(host, step, draw)) {}
}

void FrameLoop::runStep(FrameHost& host, const StepFn& step) {
    FrameInput in;
    host.takeInput(in);
    if (step) step(in);
    ++steps_;
    if (in.quit) stopped_ = true;
}

// A pass that waits on vsync takes about one refresh period; one that doesn't takes only the
// work. Sleeping is left out of the measure, or it would look like vsync.
void FrameLoop::measure(double busySeconds, FrameHost& host) {
    busyAverage_ = images_ <= 1 ? busySeconds : busyAverage_ + (busySeconds - busyAverage_) * 0.1;
    double period = host.refreshPeriod();
    if (!(period > 0)) period = FrameStepper::kStep;
    if (!host.vsync()) paced_ = false;
    else if (busyAverage_ >= 0.6 * period) paced_ = true;
    else if (busyAverage_ < 0.5 * period) paced_ = false;
}

bool FrameLoop::iterate(FrameHost& host, const StepFn& step, const DrawFn& draw) {
    if (stopped_) return false;
    double t0 = host.seconds();
    if (!started_) {
        // The first step is due at once, so the window shows a picture without waiting a step.
        started_ = true;
        last_ = t0 - FrameStepper::kStep;
    }
    host.pumpEvents();

    if (host.idle()) {
        if (host.hasAppEvents()) runStep(host, step);
        // Coming back must not replay the time spent away.
        stepper_.reset();
        if (!stopped_) host.waitEvents(kIdleWait);
        last_ = host.seconds();
        return !stopped_;
    }

    int n = stepper_.advance(t0 - last_);
    last_ = t0;
    for (int i = 0; i < n && !stopped_; ++i) runStep(host, step);
    if (stopped_) return false;

    // Without vsync an unchanged picture is not drawn again.
    if (n > 0 || paced_) {
        if (draw) draw();
        ++images_;
        measure(host.seconds() - t0, host);
    }
    if (!paced_) {
        double wait = stepper_.untilNextStep() - (host.seconds() - t0);
        if (wait > 0) host.sleep(wait);
    }
    return !stopped_;
}

}  // namespace eng
