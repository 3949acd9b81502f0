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

    // The other networks' keys: the environment's when set and not empty, else the file's.
    static constexpr const char* kBravoKeyVariable = "TWIRQS_BRAVO_KEY";
    static constexpr const char* kCharlieKeyVariable = "TWIRQS_CHARLIE_KEY";
    static constexpr const char* kDeltaKeyVariable = "TWIRQS_DELTA_KEY";

    static std::string AlphaKey(const GameConfig& config);
    // The key of network 0 to 3 (Alpha, Bravo, Charlie, Delta); empty: none set.
    static std::string KeyOf(int network, const GameConfig& config);
    // A network without its key is not ready to serve: true when at least one has a key.
    static bool AnyNetworkConfigured(const GameConfig& config);
    // The stand-in networks take the fill, load time and advert length of the file; only a
    // network with its key fills (every one with `everyNetwork`, as the development run has it).
    // Without a network connection nothing fills, whatever the file says.
    static void ApplyToStandIns(eng::Services& services, const GameConfig& config, bool everyNetwork = false);
    // A desktop run has the real wall clock; tests and scenario runs have the scripted one, and
    // script their networks themselves.
    static bool IsDesktopRun(const eng::Services& services);
};
