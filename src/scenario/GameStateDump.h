#pragma once
#include <nlohmann/json.hpp>

namespace eng {
class Engine;
}

namespace twq {

// The game's own sections of the state dump, read from the controllers' public state: one
// function per subsystem.
class GameStateDump {
public:
    static nlohmann::json game(eng::Engine& e);
    // The advert mediation, under game.ads.
    static nlohmann::json ads();
    static nlohmann::json player();
    static nlohmann::json level();
    static nlohmann::json rings();
    static nlohmann::json ball();
    static nlohmann::json ui(eng::Engine& e);
};

}  // namespace twq
