#pragma once
#include <nlohmann/json.hpp>

namespace eng {
class Engine;
}

namespace twq {

// The state dump of scenario scripts: one JSON object with the fields listed in the scenario
// documentation. Fields whose owners do not exist are present and empty.
class StateDump {
public:
    static nlohmann::json build(eng::Engine& e);

    static nlohmann::json color(const float* rgba);
};

}  // namespace twq
