#pragma once
#include <cstdint>

#include "engine/platform/PlatformService.h"

namespace eng {

// The wall clock, in whole seconds since 1970-01-01 00:00 UTC (the gift's time stamps).
class Clock : public PlatformService {
public:
    virtual std::int64_t utcSeconds() const = 0;
};

}  // namespace eng
