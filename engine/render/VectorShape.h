#pragma once
#include <algorithm>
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
    // The box around every vertex, once measured (the sprite library measures what it keeps), so
    // a picture wholly off the screen is passed over without looking at its triangles.
    Vec2 boundsMin{0, 0}, boundsMax{0, 0};
    bool boundsKnown = false;

    void measureBounds() {
        boundsKnown = !triangles.empty();
        if (!boundsKnown) return;
        boundsMin = boundsMax = triangles[0].pos;
        for (const ShapeVertex& v : triangles) {
            boundsMin = {std::min(boundsMin.x, v.pos.x), std::min(boundsMin.y, v.pos.y)};
            boundsMax = {std::max(boundsMax.x, v.pos.x), std::max(boundsMax.y, v.pos.y)};
        }
    }
};

}  // namespace eng
