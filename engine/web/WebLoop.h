#pragma once
#include <cstdint>
#include <functional>

#include "engine/backend/FrameStepper.h"
#include "engine/input/FrameInput.h"

namespace eng {

class WebPage;

// The browser build's main loop: the page's animation callback turns its time into whole steps of
// exactly 1/60 s (so 60, 90 or 120 Hz screens all run the game at the same speed) and draws once
// after them. Between callbacks the page's thread is free for its events, sound and saving. A
// hidden page gets no callbacks: its pause step runs at once instead, and the time away is not
// made up for when it is shown again.
class WebLoop {
public:
    using StepFn = std::function<void(const FrameInput&)>;
    using Fn = std::function<void()>;

    // step: one step with its input; draw: the picture; between: after the steps of a callback
    // and after a step run outside one (saving happens there, never inside a frame).
    WebLoop(WebPage& page, StepFn step, Fn draw, Fn between);

    // Asks for animation frames until stop() or a step sees quit.
    void start();
    void stop() { stopped_ = true; }
    bool stopped() const { return stopped_; }
    // Called once the loop has stopped.
    void setStoppedHandler(Fn fn) { onStopped_ = std::move(fn); }

    // The first step and its picture at once, outside the animation frames; the clock starts
    // here. Nothing when the page is hidden or the loop has run already.
    void firstFrame();
    // One animation callback at the page's time in milliseconds; false once finished.
    bool tick(double milliseconds);
    // A step now, outside the animation frames (the page was hidden or is going away).
    void stepNow();
    // The next callback starts the clock afresh (the page was hidden).
    void resync() { started_ = false; }

    uint64_t stepCount() const { return steps_; }
    uint64_t imageCount() const { return images_; }

private:
    void runStep();

    WebPage& page_;
    StepFn step_;
    Fn draw_, between_, onStopped_;
    FrameStepper stepper_;
    bool started_ = false;
    bool stopped_ = false;
    bool told_ = false;
    double last_ = 0;
    uint64_t steps_ = 0;
    uint64_t images_ = 0;
};

}  // namespace eng
