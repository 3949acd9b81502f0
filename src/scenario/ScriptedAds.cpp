#include "src/scenario/ScriptedAds.h"

#include "engine/platform/ScriptedAdScreen.h"
#include "engine/platform/ScriptedAlphaAds.h"
#include "engine/platform/ScriptedBravoAds.h"
#include "engine/platform/ScriptedCharlieAds.h"
#include "engine/platform/ScriptedDeltaAds.h"
#include "engine/platform/Services.h"

namespace twq {

void ScriptedAds::setReady(eng::Services& services, const std::string& network, const std::string& kind, bool ready) {
    const auto& s = services.standIns();
    // Paired with names by index, so a new network needs an entry in both arrays, in the same
    // place, and a higher loop bound.
    eng::ScriptedAdNetwork* nets[] = {s.alpha, s.bravo, s.charlie, s.delta};
    const char* names[] = {"Alpha", "Bravo", "Charlie", "Delta"};
    for (int i = 0; i < 4; ++i) {
        if (!nets[i] || (network != "all" && network != names[i])) continue;
        if (kind == "interstitial" || kind == "all") nets[i]->setReady(eng::AdKind::Interstitial, ready);
        if (kind == "rewarded" || kind == "all") nets[i]->setReady(eng::AdKind::Rewarded, ready);
    }
}

bool ScriptedAds::answer(eng::Services& services, const std::string& how) {
    auto* screen = services.standIns().adScreen;
    // False means nothing was there to answer; otherwise the screen's own result is returned.
    if (!screen || !screen->busy()) return false;
    if (how == "finish") return screen->finish();
    if (how == "skip") return screen->skip();
    return screen->close();
}

}  // namespace twq
