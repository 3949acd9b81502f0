#pragma once
#include <functional>
#include <string_view>

#include "engine/platform/PlatformService.h"

namespace eng {

enum class DependencyStatus { Available, Missing, UpdateRequired, Failed };

constexpr std::string_view dependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::Missing:
            return "Missing";
        case DependencyStatus::UpdateRequired:
            return "UpdateRequired";
        case DependencyStatus::Failed:
            return "Failed";
    }
    return "Failed";
}

// The app-platform SDK, used only for its start-up check of its own dependencies.
class AppPlatform : public PlatformService {
public:
    using CheckDone = std::function<void(DependencyStatus status)>;

    // Checks and, where it can, fixes the SDK's dependencies. Unlike every other service, the
    // answer may come on another thread: the handler must touch nothing but the log.
    virtual void checkAndFixDependencies(CheckDone done) = 0;
};

}  // namespace eng
