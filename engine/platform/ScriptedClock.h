#pragma once
#include <cmath>

#include "engine/platform/Clock.h"

namespace eng {

// A wall clock that runs with the frames' unscaled time and can be set or moved on by a script
// (`clock UTC-SECONDS`, `clock +SECONDS`), so a run never depends on the real date.
class ScriptedClock final : public Clock {
public:
    // 2025-01-01 00:00:00 UTC.
    static constexpr std::int64_t kDefaultStart = 1735689600;

    explicit ScriptedClock(std::int64_t start = kDefaultStart) : seconds_(start) {}

    std::int64_t utcSeconds() const override { return seconds_; }
    void set(std::int64_t utcSeconds) {
        seconds_ = utcSeconds;
        fraction_ = 0;
    }
    void advance(double seconds) {
        // Whole seconds and the fraction apart, so long runs of 1/60 s steps stay exact enough.
        fraction_ += seconds;
        double whole = std::floor(fraction_);
        seconds_ += static_cast<std::int64_t>(whole);
        fraction_ -= whole;
    }
    void update(double unscaledDt) override { advance(unscaledDt); }

private:
    std::int64_t seconds_;
    double fraction_ = 0;  // in [0, 1)
};

}  // namespace eng
