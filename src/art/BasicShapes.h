#pragma once
#include "engine/render/VectorShape.h"

namespace art {

// Plain shapes centred on the origin, for panels, buttons and rings of the interface.
// A radius above half the shorter side is taken as that half (a pill).
eng::VectorShape makeRoundedRect(float w, float h, float radius, eng::Color color);
eng::VectorShape makeCircle(float r, int segments, eng::Color color);
// A ring outline between two radii (the save-me ring, selection rings).
eng::VectorShape makeRing(float innerR, float outerR, int segments, eng::Color color);

}  // namespace art
