/*
 * Mixes the salt and a counter into 64 well-spread bits and reads a name out of them, so the same
 * pair gives the same name.
 */
#include "src/scores/NameSuggestions.h"

namespace NameSuggestions {

namespace {
constexpr const char* kFirst[] = {"Swift", "Brave", "Calm",  "Lucky", "Bold",  "Sunny", "Quick",  "Merry",
                                  "Keen",  "Wild",  "Noble", "Happy", "Zesty", "Jolly", "Nimble", "Mighty"};
constexpr const char* kSecond[] = {"Otter", "Fox",   "Owl",   "Lynx",  "Wren",  "Panda", "Tiger", "Heron",
                                   "Koala", "Gecko", "Bison", "Crane", "Moose", "Robin", "Seal",  "Finch"};
}  // namespace

std::string At(uint64_t salt, uint32_t n) {
    uint64_t z = salt + 0x9E3779B97F4A7C15ull * (uint64_t(n) + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // Four bits index each list, so both need 16 words; the longest name has 6 + 5 + 2 = 13
    // characters.
    return std::string(kFirst[z & 15]) + kSecond[(z >> 4) & 15] + std::to_string(10 + (z >> 8) % 90);
}

}  // namespace NameSuggestions
