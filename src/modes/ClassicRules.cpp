/*
 * Draws the colour counts and colour lists that rings are built from. The functions keep no state:
 * the generator, score and palette all come from the caller.
 */
#include "src/modes/ClassicRules.h"

#include <algorithm>

int ClassicRules::NextColorCount(eng::Random& rng, int score, int current) {
    auto drawDifferent = [&](int lo, int hi) {
        int v;
        // The upper bound of range is exclusive, hence hi + 1. The loop can end because every span
        // used holds at least two counts, so one always differs from current.
        do v = rng.range(lo, hi + 1);
        while (v == current);
        return v;
    };
    if (score < 6) return 3;
    if (score <= 10) return drawDifferent(3, 4);
    if (score <= 24) return drawDifferent(3, 5);
    if (score <= 49) return drawDifferent(4, 5);
    return rng.range(4, 6);
}

std::vector<eng::Color> ClassicRules::DrawDistinct(eng::Random& rng, const std::vector<eng::Color>& palette, int count) {
    std::vector<eng::Color> pool = palette;
    std::vector<eng::Color> chosen;
    chosen.reserve(size_t(std::max(count, 0)));
    for (int i = 0; i < count && !pool.empty(); ++i) {
        int index = rng.range(0, int(pool.size()));
        chosen.push_back(pool[size_t(index)]);
        // Erasing the drawn entry keeps it from being drawn again.
        pool.erase(pool.begin() + index);
    }
    return chosen;
}

std::vector<eng::Color> ClassicRules::BonusSlots(int slots, eng::Color slotColor) {
    std::vector<eng::Color> list;
    for (int i = 0; i < slots; ++i) list.push_back(i == 4 ? eng::Color::clear() : slotColor);
    return list;
}
