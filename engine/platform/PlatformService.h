#pragma once

namespace eng {

// Base of every platform service. SDK answers are handed to the game only from update(), which
// the engine calls on the main thread in step 1 of every frame with the frame's unscaled time.
class PlatformService {
public:
    virtual ~PlatformService() = default;
    virtual void update(double /*unscaledDt*/) {}
};

}  // namespace eng
