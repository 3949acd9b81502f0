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
    // The character carousel: shown, the centre card, the display order and every card.
    static nlohmann::json carousel();
    // The colour themes: the selected one, the price and the shop's cards.
    static nlohmann::json themes();
    // The day and night switch and its blend.
    static nlohmann::json dayNight();
    // The main camera: its background colour.
    static nlohmann::json camera(eng::Engine& e);
    // The first-launch tutorial: taps (0 to 6), GotIt, canSkip, success, startUsingBtn, and
    // phase, message, appraisal.
    static nlohmann::json tutorial();
    // The timed gift: isActivated, remainingTime, and ticking, timeText.
    static nlohmann::json gift();
};

}  // namespace twq
