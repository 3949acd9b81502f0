// Game data (game.json): whatever it holds, the game gets values it can play with.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/log/Log.h"
#include "src/config/GameConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    GameConfig c = GameConfig::FromJsonText(text, "fuzz.json");
    eng::log().clear();
    // Checked before the loops, which would pass an empty list unnoticed.
    if (c.themes.empty() || c.themePrices.empty() || c.characterPrices.empty()) std::abort();
    for (int p : c.themePrices)
        if (p < 1) std::abort();
    for (int p : c.characterPrices)
        if (p < 1) std::abort();
    // These lists may be empty; what they do hold needs a count of at least 1 and an id. An abort
    // is what the fuzzer reports as a crash.
    for (const auto* list : {&c.scoreAchievements, &c.ticTokScore, &c.inverseScore, &c.escapeScore, &c.twirqsPassed,
                             &c.gamesPlayed, &c.charactersUnlocked, &c.themesBought, &c.gameTime})
        for (const auto& t : *list)
            if (t.count < 1 || t.id.empty()) std::abort();
    return 0;
}
