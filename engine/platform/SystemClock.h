#pragma once
#include <chrono>

#include "engine/platform/Clock.h"

namespace eng {

// The real wall clock, read once per frame at the frame's first step: every read inside one frame
// agrees, so a recorded frame can show a replay exactly what it saw.
class SystemClock final : public Clock {
public:
    SystemClock() : seconds_(now()) {}
    std::int64_t utcSeconds() const override { return seconds_; }
    void update(double /*unscaledDt*/) override { seconds_ = now(); }

private:
    static std::int64_t now() {
        using namespace std::chrono;
        return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    }
    std::int64_t seconds_;
};

}  // namespace eng
