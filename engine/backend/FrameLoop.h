#pragma once
#include <cstdint>
#include <functional>

#include "engine/backend/FrameHost.h"
#include "engine/backend/FrameStepper.h"
#include "engine/input/FrameInput.h"

namespace eng {

// The window's main loop: whole 1/60 s steps from real time, one image per pass. The display
// paces it when vsync is honoured; otherwise it sleeps until the next step is due. A minimised
// window waits on events and still gets its pause, resume and quit steps.
class FrameLoop {
public:
    using StepFn = std::function<void(const FrameInput&)>;
    using DrawFn = std::function<void()>;

    static constexpr double kIdleWait = 0.25;  // seconds between wake-ups while minimised

    explicit FrameLoop(int maxStepsPerImage = FrameStepper::kDefaultMaxSteps);

    // Runs until a step has seen quit or stop() is called.
    void run(FrameHost& host, const StepFn& step, const DrawFn& draw);
    // One pass of the loop; false once it is finished.
    bool iterate(FrameHost& host, const StepFn& step, const DrawFn& draw);
    void stop() { stopped_ = true; }
    bool stopped() const { return stopped_; }

    // True while the display's refresh is seen to pace the presents.
    bool paced() const { return paced_; }
    uint64_t stepCount() const { return steps_; }
    uint64_t imageCount() const { return images_; }
    const FrameStepper& stepper() const { return stepper_; }

private:
    void runStep(FrameHost& host, const StepFn& step);
    void measure(double busySeconds, FrameHost& host);

    FrameStepper stepper_;
    bool started_ = false;
    bool stopped_ = false;
    bool paced_ = false;
    double last_ = 0;
    double busyAverage_ = 0;
    uint64_t steps_ = 0;
    uint64_t images_ = 0;
};

}  // namespace eng
