#pragma once
#include <vector>

#include "engine/render/SpriteLibrary.h"
#include "engine/render/VectorShape.h"

namespace art {

// The shapes of the escape mode: one-colour walls around the centre, drawn white so that the
// renderer's colour is the shape's colour. Their convexParts are the solid walls; the gaps the
// ball must slip through are the trigger zones.
inline constexpr int kEscapeShapeKinds = 6;
inline constexpr float kEscapeOuterRadius = 4.6f;
inline constexpr float kEscapeInnerRadius = 4.05f;

// Kind 0 to 5 (other values give kind 5, as the spawner picks its template).
eng::VectorShape makeEscapeShape(int kind);
// The trigger zones of a kind: convex parts lying in its gaps, in the same units.
std::vector<std::vector<eng::Vec2>> escapeShapeTriggers(int kind);

// An opening of a kind as an arc around the centre, in degrees counter-clockwise from +x. The
// openings of the polygon frames are bounded by rays from the centre too, so the arc holds at
// every distance.
struct EscapeGap {
    float startDeg, sweepDeg;
};
std::vector<EscapeGap> escapeShapeGaps(int kind);
// How far the walls of a kind reach from the centre at scale 1 (a frame's corners lie further
// out than its sides).
float escapeShapeReach(int kind);

// "Escape/Shape_0".."Escape/Shape_5".
void addEscapeShapeArt(eng::SpriteLibrary& lib);

}  // namespace art
