#pragma once
#include <string_view>

#include "engine/platform/PlatformService.h"

namespace eng {

// The system's opening of an address (store page, social page, profiles).
class UrlOpener : public PlatformService {
public:
    // True when the address was handed on; false when it was refused.
    virtual bool open(std::string_view url) = 0;
};

}  // namespace eng
