#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

// The rules of the classic rings that more than one mode controller plays by.
class ClassicRules {
public:
    // The colour count of the next normal ring after a scored contact that left the score at
    // `score`: 3 below 6; from 6 on a draw from {3, 4}, from 11 from {3, 4, 5}, from 25 from {4, 5},
    // each different from `current`; from 50 on any of {4, 5}.
    static int NextColorCount(eng::Random& rng, int score, int current);
    // `count` distinct entries of the palette in draw order; a palette shorter than the count gives
    // what it has.
    static std::vector<eng::Color> DrawDistinct(eng::Random& rng, const std::vector<eng::Color>& palette, int count);
    // The list of a bonus or obstacle ring of `slots` slots: the fifth slot clear, every other one
    // `slotColor`.
    static std::vector<eng::Color> BonusSlots(int slots, eng::Color slotColor);
};
