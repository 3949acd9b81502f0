#pragma once
#include "engine/input/FrameInput.h"

namespace eng {

// What FrameLoop needs from a window: a clock, input, and ways to wait. Window implements it;
// tests use a fake with a clock of their own.
class FrameHost {
public:
    virtual ~FrameHost() = default;
    // Monotonic real time in seconds.
    virtual double seconds() = 0;
    // Reads what the system has and queues it for the coming steps.
    virtual void pumpEvents() = 0;
    // Focus, pause or quit events wait for a step.
    virtual bool hasAppEvents() = 0;
    // One step's worth of the queued input.
    virtual void takeInput(FrameInput& in) = 0;
    // Minimised or hidden: nothing is drawn and the simulation waits.
    virtual bool idle() = 0;
    // Blocks until an event arrives or the timeout passes.
    virtual void waitEvents(double timeoutSeconds) = 0;
    virtual void sleep(double seconds) = 0;
    // Presenting was asked to wait for the display's refresh.
    virtual bool vsync() = 0;
    // Seconds per refresh of the display the window is on.
    virtual double refreshPeriod() = 0;
};

}  // namespace eng
