#pragma once
#include <string_view>

#include "engine/platform/PlatformService.h"

namespace eng {

// The platform's package manager: is the app with this package name installed.
class AppQuery : public PlatformService {
public:
    virtual bool isInstalled(std::string_view packageName) const = 0;
};

}  // namespace eng
