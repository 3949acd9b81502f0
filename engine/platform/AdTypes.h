#pragma once
#include <string_view>

namespace eng {

enum class AdNetwork { Alpha, Bravo, Charlie, Delta };
enum class AdKind { Interstitial, Rewarded };
// How an advert on screen ends: watched to the end, skipped, or closed early.
enum class AdEnd { Finished, Skipped, Closed };

constexpr std::string_view adNetworkName(AdNetwork n) {
    switch (n) {
        case AdNetwork::Alpha:
            return "Alpha";
        case AdNetwork::Bravo:
            return "Bravo";
        case AdNetwork::Charlie:
            return "Charlie";
        case AdNetwork::Delta:
            return "Delta";
    }
    return "Alpha";
}

constexpr std::string_view adKindName(AdKind k) { return k == AdKind::Interstitial ? "interstitial" : "rewarded"; }

}  // namespace eng
