/*
 * Holds the colour and count draws of the ring modes as free functions without state of their own.
 * Each takes its generator and lists from the caller, so results depend only on the arguments and
 * the generator's state. The upper bound of rng.range is exclusive throughout.
 */
#include "src/modes/RingRules.h"

#include <algorithm>

#include "engine/core/Random.h"

namespace rules {

std::vector<eng::Color> DrawDistinctColors(eng::Random& rng, const std::vector<eng::Color>& palette, int count) {
    std::vector<eng::Color> pool = palette;
    std::vector<eng::Color> chosen;
    chosen.reserve(size_t(std::max(count, 0)));
    for (int i = 0; i < count && !pool.empty(); ++i) {
        int index = rng.range(0, int(pool.size()));
        chosen.push_back(pool[size_t(index)]);
        // Taking the drawn entry out of the copied pool prevents a repeat, unless the palette
        // itself lists a colour twice.
        pool.erase(pool.begin() + index);
    }
    return chosen;
}

int PaletteIndex(const std::vector<eng::Color>& palette, eng::Color color) {
    auto it = std::find(palette.begin(), palette.end(), color);
    return it == palette.end() ? -1 : int(it - palette.begin());
}

int NextMaxColors(eng::Random& rng, int score, int was) {
    // Each span passed in has at least two values, which is what lets the redraw loop end. At
    // score 8 with was = 3, only 4 can come out.
    auto drawDifferent = [&](int lo, int hi) {
        int v;
        do v = rng.range(lo, hi + 1);
        while (v == was);
        return v;
    };
    if (score < 6) return 3;
    if (score <= 10) return drawDifferent(3, 4);
    if (score <= 24) return drawDifferent(3, 5);
    if (score <= 49) return drawDifferent(4, 5);
    // From 50 points on the count is 4 or 5 and may repeat the last one.
    return rng.range(4, 6);
}

std::vector<eng::Color> BonusSlotColors(int slots, eng::Color color) {
    std::vector<eng::Color> list;
    // The clear slot is index 4, so a ring of six slots keeps its sixth coloured and one of four
    // has no clear slot.
    for (int i = 0; i < slots; ++i) list.push_back(i == 4 ? eng::Color::clear() : color);
    return list;
}

void TakePublishedPalette(std::vector<eng::Color>& palette, const std::vector<eng::Color>& published) {
    if (published.empty()) return;
    palette.assign(published.begin(), published.end());
}

eng::Color DrawOtherThan(eng::Random& rng, const std::vector<eng::Color>& colors, eng::Color shown) {
    eng::Color c = colors[size_t(rng.range(0, int(colors.size())))];
    for (int tries = 0; c == shown && colors.size() > 1; ++tries) {
        // Reached after the first draw and 64 redraws have all matched the shown colour.
        if (tries == kMaxColorDraws) {
            auto other = std::find_if(colors.begin(), colors.end(), [&](const eng::Color& x) { return !(x == shown); });
            if (other != colors.end()) c = *other;
            break;
        }
        c = colors[size_t(rng.range(0, int(colors.size())))];
    }
    return c;
}

bool ColorForFrontRing(eng::Random& rng, const std::vector<eng::Color>& ringColors, const std::vector<eng::Color>& palette,
                       eng::Color shown, eng::Color& out) {
    if (!ringColors.empty()) {
        out = DrawOtherThan(rng, ringColors, shown);
        return true;
    }
    // The palette fallback does not compare with the shown colour, so the ball may keep its
    // colour.
    if (palette.empty()) return false;
    out = palette[size_t(rng.range(0, int(palette.size())))];
    return true;
}

bool ColorBehindObstacle(eng::Random& rng, const std::vector<eng::Color>& nextColors, eng::Color& out) {
    // With three colours the index is 1 or 2.
    if (nextColors.size() >= 2) out = nextColors[size_t(rng.range(1, int(nextColors.size())))];
    else if (nextColors.size() == 1) out = nextColors[0];
    else return false;
    return true;
}

}  // namespace rules
