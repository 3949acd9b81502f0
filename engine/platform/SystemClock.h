#pragma once
#include <chrono>

#include "engine/platform/Clock.h"

namespace eng {

class SystemClock final : public Clock {
public:
    std::int64_t utcSeconds() const override {
        using namespace std::chrono;
        return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    }
};

}  // namespace eng
