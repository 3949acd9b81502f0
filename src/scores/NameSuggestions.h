#pragma once
#include <cstdint>
#include <string>

// The display names the game offers a player: two words and a number ("SwiftOtter42"), always 3 to
// 16 letters and digits, so every one passes the score server's check and none can offend. The
// player goes through them with a press until one is free and to their liking.
namespace NameSuggestions {
// The n-th suggestion of a player whose key gives `salt`.
std::string At(uint64_t salt, uint32_t n);
}  // namespace NameSuggestions
