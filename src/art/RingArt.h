#pragma once
#include <array>

#include "engine/render/SpriteLibrary.h"
#include "engine/render/VectorShape.h"

namespace art {

// The six colours of the rainbow ring, red to violet; the night set is lighter so it glows on
// the dark background.
const std::array<eng::Color, 6>& rainbowColors(bool night);

// Piece `index` (1 to 6) of the rainbow ring at its place: the colours run smoothly around
// the whole ring. Drawn in full colour: give it a white renderer colour.
eng::VectorShape makeRainbowPiece(int index, bool night);
// A rainbow slot of a bonus ring: piece `index` of a `slots` ring, the whole rainbow along it.
eng::VectorShape makeRainbowSlot(int slots, int index, bool night);

// "Rings/Ring4|5|6/P_k", "Rings/Rainbow/Day|Night/P_k" and "Rainbow6Sides/R_01".."R_06".
void addRingArt(eng::SpriteLibrary& lib);

}  // namespace art
