#pragma once
#include "engine/platform/Network.h"

namespace eng {

// Reachability as set by a script (`network on|off`); the desktop uses it too, fixed at start.
class ScriptedNetwork final : public Network {
public:
    explicit ScriptedNetwork(bool reachable = true) : reachable_(reachable) {}
    bool isReachable() const override { return reachable_; }
    void setReachable(bool reachable) { reachable_ = reachable; }

private:
    bool reachable_;
};

}  // namespace eng
