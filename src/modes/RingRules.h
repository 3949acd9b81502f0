#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace eng {
class Random;
}

// The colour rules that the ring modes share.
namespace rules {

// Draws of a colour other than the ball's before the first other colour is taken.
inline constexpr int kMaxColorDraws = 64;

// `count` distinct colours of `palette` in draw order; a palette shorter than the count gives what
// it has.
std::vector<eng::Color> DrawDistinctColors(eng::Random& rng, const std::vector<eng::Color>& palette, int count);
// Index of the first entry equal to `color`, -1 if none.
int PaletteIndex(const std::vector<eng::Color>& palette, eng::Color color);
// The colour count of the next normal ring after a scored contact at `score`, drawn as the modes
// draw it (a count that must differ from `was` is drawn again until it does).
int NextMaxColors(eng::Random& rng, int score, int was);
// The slot colours of a bonus ring: `color` in every slot but the fifth, which is left clear.
std::vector<eng::Color> BonusSlotColors(int slots, eng::Color color);
// Whether the classic rings' next spawn is the rainbow ring: every fifth step, once a point is in.
inline bool RainbowDue(int scoreStep, int score) { return scoreStep % 5 == 0 && score >= 1; }
// Copies the published palette into `palette`; an empty one keeps the palette in use.
void TakePublishedPalette(std::vector<eng::Color>& palette, const std::vector<eng::Color>& published);
// One of `colors` (not empty) other than `shown`, drawn until it differs; bounded, so that a list
// whose colours all equal the ball's (broken data) cannot hang the game: then the first other
// colour is taken, or `shown` when there is none.
eng::Color DrawOtherThan(eng::Random& rng, const std::vector<eng::Color>& colors, eng::Color shown);
// The ball's colour for a normal or rainbow front ring: one of `ringColors` other than `shown`
// (the same when it is the only one), or any palette colour when the ring has none. False when
// neither list has a colour.
bool ColorForFrontRing(eng::Random& rng, const std::vector<eng::Color>& ringColors, const std::vector<eng::Color>& palette,
                       eng::Color shown, eng::Color& out);
// The ball's colour behind an obstacle ring: from the next ring's colours, never its first entry
// unless it has only one. False when the list is empty.
bool ColorBehindObstacle(eng::Random& rng, const std::vector<eng::Color>& nextColors, eng::Color& out);

}  // namespace rules
