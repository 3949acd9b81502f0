#pragma once
#include <string>

struct GameConfig;

namespace eng {
class Services;
}

// The advert settings of data/game.json as the mediation uses them.
class AdvertSettings {
public:
    // Overrides the file's Alpha key when set and not empty.
    static constexpr const char* kAlphaKeyVariable = "TWIRQS_ALPHA_KEY";

    static std::string AlphaKey(const GameConfig& config);
    // The stand-in networks take the fill, load time and advert length of the file. Without a
    // network nothing fills, whatever the file says.
    static void ApplyToStandIns(eng::Services& services, const GameConfig& config);
    // A desktop run has the real wall clock; tests and scenario runs have the scripted one, and
    // script their networks themselves.
    static bool IsDesktopRun(const eng::Services& services);
};
