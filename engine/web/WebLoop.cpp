/*
 * Turns the browser's animation callbacks into game steps: each tick hands the time passed to the
 * stepper, runs the steps it grants, then draws once. A step takes the queued input from the page,
 * and one that sees quit ends the loop.
 */
#include "engine/web/WebLoop.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "engine/web/WebPage.h"

namespace eng {

namespace {

EM_BOOL onAnimationFrame(double milliseconds, void* loop) {
    return static_cast<WebLoop*>(loop)->tick(milliseconds) ? EM_TRUE : EM_FALSE;
}

}  // namespace

WebLoop::WebLoop(WebPage& page, StepFn step, Fn draw, Fn between)
    : page_(page), step_(std::move(step)), draw_(std::move(draw)), between_(std::move(between)) {}

void WebLoop::start() { emscripten_request_animation_frame_loop(&onAnimationFrame, this); }

void WebLoop::runStep() {
    FrameInput in;
    page_.input().take(in);
    if (step_) step_(in);
    ++steps_;
    if (in.quit) stopped_ = true;
}

void WebLoop::firstFrame() {
    // stepNow clears started_ again, so only steps_ tells that a step has already run.
    if (started_ || stopped_ || steps_ > 0 || page_.hidden()) return;
    started_ = true;
    stepper_.reset();
    last_ = emscripten_get_now() / 1000.0;
    runStep();
    if (!stopped_ && draw_) {
        draw_();
        ++images_;
    }
    if (between_) between_();
}

bool WebLoop::tick(double milliseconds) {
    if (!stopped_ && !page_.hidden()) {
        const double now = milliseconds / 1000.0;
        if (!started_) {
            started_ = true;
            stepper_.reset();
            last_ = now;
        }
        int n = stepper_.advance(now - last_);
        last_ = now;
        for (int i = 0; i < n && !stopped_; ++i) runStep();
        // An unchanged picture is not drawn again: the page keeps showing the last one.
        if (n > 0 && !stopped_ && draw_) {
            draw_();
            ++images_;
        }
        if (n > 0 && between_) between_();
    }
    // Also catches a stop() made between callbacks; told_ keeps the handler to a single call.
    if (stopped_ && !told_) {
        told_ = true;
        if (between_) between_();
        if (onStopped_) onStopped_();
    }
    return !stopped_;
}

void WebLoop::stepNow() {
    if (stopped_) return;
    runStep();
    if (between_) between_();
    // Without this the next callback would count the time around this step as time to make up.
    resync();
}

}  // namespace eng
