#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

// A picture made of coloured triangles in its own units (1 unit = one world unit at scale 1).
// The renderer multiplies every vertex colour by the sprite renderer's tint.
struct ShapeVertex {
    Vec2 pos;
    Color color;
};

struct VectorShape {
    std::string name;
    std::vector<ShapeVertex> triangles;  // three vertices per triangle
    // Optional outline(s) of convex parts, in the same units, for colliders that match the picture.
    std::vector<std::vector<Vec2>> convexParts;
    Vec2 size{1, 1};  // the bounding size, used where a picture is fitted to a widget
};

}  // namespace eng
