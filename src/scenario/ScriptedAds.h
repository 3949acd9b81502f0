#pragma once
#include <string>

namespace eng {
class Services;
}

namespace twq {

// The scenario commands on the advert stand-ins: `ads NETWORK KIND ready|empty` and
// `ad finish|skip|close`.
class ScriptedAds {
public:
    // NETWORK: Alpha, Bravo, Charlie, Delta or all; KIND: interstitial, rewarded or all.
    static void setReady(eng::Services& services, const std::string& network, const std::string& kind, bool ready);
    // False when no advert is on screen.
    static bool answer(eng::Services& services, const std::string& how);
};

}  // namespace twq
