#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace art {

// The game's icon, drawn from its own pictures: the six-piece ring in the palette's colours around
// the ball, which has the colour of the piece it is about to meet, on the night background cut to
// a rounded square. RGBA bytes, size by size, top row first, transparent outside the square.
// Drawn larger and scaled down, so its edges are smooth at any size.
std::vector<uint8_t> renderAppIcon(int size, const std::vector<eng::Color>& palette);

}  // namespace art
