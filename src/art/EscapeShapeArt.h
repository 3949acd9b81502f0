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

// "Escape/Shape_0".."Escape/Shape_5".
void addEscapeShapeArt(eng::SpriteLibrary& lib);

}  // namespace art
