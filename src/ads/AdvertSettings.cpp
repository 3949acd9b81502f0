#include "src/ads/AdvertSettings.h"

#include <cstdlib>

#include "engine/platform/ScriptedAdNetwork.h"
#include "engine/platform/ScriptedAlphaAds.h"
#include "engine/platform/ScriptedBravoAds.h"
#include "engine/platform/ScriptedCharlieAds.h"
#include "engine/platform/ScriptedDeltaAds.h"
#include "engine/platform/Services.h"
#include "src/game/GameConfig.h"

std::string AdvertSettings::AlphaKey(const GameConfig& config) {
    if (const char* v = std::getenv(kAlphaKeyVariable); v && *v) return v;
    return config.alphaKey;
}

void AdvertSettings::ApplyToStandIns(eng::Services& services, const GameConfig& config) {
    const auto& in = services.standIns();
    // adFill works as a switch, not a probability: 0.5 fills and 0.49 does not.
    bool fill = config.adFill >= 0.5f && services.network().isReachable();
    eng::ScriptedAdNetwork* networks[] = {in.alpha, in.bravo, in.charlie, in.delta};
    for (eng::ScriptedAdNetwork* n : networks) {
        if (!n) continue;
        for (eng::AdKind k : {eng::AdKind::Interstitial, eng::AdKind::Rewarded}) {
            // With no fill, readiness is withdrawn before the fill is turned off; with fill,
            // whatever readiness a network already has is left alone.
            if (!fill) n->setReady(k, false);
            n->setFill(k, fill);
            n->setLoadTime(k, config.adLoadTime);
        }
        n->setAdvertLength(config.advertLength);
    }
}

bool AdvertSettings::IsDesktopRun(const eng::Services& services) { return services.isDesktop(); }
