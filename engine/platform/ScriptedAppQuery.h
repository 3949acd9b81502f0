#pragma once
#include <functional>
#include <set>
#include <string>

#include "engine/platform/AppQuery.h"

namespace eng {

// Installed apps as a set; empty on the desktop, where no phone app can be installed.
class ScriptedAppQuery final : public AppQuery {
public:
    bool isInstalled(std::string_view packageName) const override { return installed_.find(packageName) != installed_.end(); }
    void install(std::string_view packageName) { installed_.emplace(packageName); }
    void uninstall(std::string_view packageName) {
        if (auto it = installed_.find(packageName); it != installed_.end()) installed_.erase(it);
    }

private:
    std::set<std::string, std::less<>> installed_;
};

}  // namespace eng
