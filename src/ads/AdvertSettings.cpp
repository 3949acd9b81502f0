#include "src/ads/AdvertSettings.h"

#include <cstdlib>

#include "engine/platform/ScriptedAdNetwork.h"
#include "engine/platform/ScriptedAlphaAds.h"
#include "engine/platform/ScriptedBravoAds.h"
#include "engine/platform/ScriptedCharlieAds.h"
#include "engine/platform/ScriptedDeltaAds.h"
#include "engine/platform/Services.h"
#include "src/config/GameConfig.h"

std::string AdvertSettings::AlphaKey(const GameConfig& config) { return KeyOf(0, config); }

std::string AdvertSettings::KeyOf(int network, const GameConfig& config) {
    static constexpr const char* variables[] = {kAlphaKeyVariable, kBravoKeyVariable, kCharlieKeyVariable, kDeltaKeyVariable};
    if (network < 0 || network > 3) return "";
    // getenv gives null for an unset variable; null and empty both fall through to the config's
    // key.
    if (const char* v = std::getenv(variables[network]); v && *v) return v;
    const std::string* keys[] = {&config.alphaKey, &config.bravoKey, &config.charlieKey, &config.deltaKey};
    return *keys[network];
}

bool AdvertSettings::AnyNetworkConfigured(const GameConfig& config) {
    for (int n = 0; n < 4; ++n)
        if (!KeyOf(n, config).empty()) return true;
    return false;
}

void AdvertSettings::ApplyToStandIns(eng::Services& services, const GameConfig& config, bool everyNetwork) {
    const auto& in = services.standIns();
    // The fill setting works as a switch, not a chance: 0.5 fills, 0.49 does not.
    bool reachable = config.adFill >= 0.5f && services.network().isReachable();
    eng::ScriptedAdNetwork* networks[] = {in.alpha, in.bravo, in.charlie, in.delta};
    for (int i = 0; i < 4; ++i) {
        eng::ScriptedAdNetwork* n = networks[i];
        if (!n) continue;
        bool fill = reachable && (everyNetwork || !KeyOf(i, config).empty());
        for (eng::AdKind k : {eng::AdKind::Interstitial, eng::AdKind::Rewarded}) {
            // Turning the fill off also withdraws readiness; turning it on leaves readiness as it
            // is, so nothing is made ready from here.
            if (!fill) n->setReady(k, false);
            n->setFill(k, fill);
            n->setLoadTime(k, config.adLoadTime);
        }
        n->setAdvertLength(config.advertLength);
    }
}

bool AdvertSettings::IsDesktopRun(const eng::Services& services) { return services.isDesktop(); }
