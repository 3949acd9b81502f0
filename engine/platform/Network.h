#pragma once
#include "engine/platform/PlatformService.h"

namespace eng {

// Whether the internet can be reached (the game asks before offering videos and follow links).
class Network : public PlatformService {
public:
    virtual bool isReachable() const = 0;
};

}  // namespace eng
