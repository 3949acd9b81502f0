/*
 * Makes the plain interface shapes, each through its own ShapeBuilder, taking sizes by absolute
 * value so that a negative one draws the same as a positive one.
 */
#include "src/art/BasicShapes.h"

#include <algorithm>
#include <cmath>

#include "src/art/ShapeBuilder.h"

namespace art {

eng::VectorShape makeRoundedRect(float w, float h, float radius, eng::Color color) {
    ShapeBuilder b;
    float aw = std::fabs(w), ah = std::fabs(h);
    // At most half the shorter side, so opposite corners never overlap: 200 by 50 with radius 80
    // gets 25.
    float r = std::clamp(radius, 0.0f, std::min(aw, ah) * 0.5f);
    // Enough corner steps to stay round at panel size, few for small buttons.
    int steps = std::clamp(static_cast<int>(std::ceil(r / std::max(aw, ah) * 40)), 3, 10);
    if (aw > 0 && ah > 0) b.roundedRect({0, 0}, aw, ah, r, color, steps);
    return b.build("RoundedRect", {aw, ah});
}

eng::VectorShape makeCircle(float r, int segments, eng::Color color) {
    ShapeBuilder b;
    float ar = std::fabs(r);
    if (ar > 0) b.disc({0, 0}, ar, color, std::max(3, segments));
    return b.build("Circle", {2 * ar, 2 * ar});
}

eng::VectorShape makeRing(float innerR, float outerR, int segments, eng::Color color) {
    ShapeBuilder b;
    float r0 = std::fabs(innerR), r1 = std::fabs(outerR);
    // The radii may come in either order; equal ones add no triangles.
    if (r0 > r1) std::swap(r0, r1);
    if (r1 > r0) b.annulus({0, 0}, r0, r1, 0, 360, color, std::max(3, segments));
    return b.build("Ring", {2 * r1, 2 * r1});
}

}  // namespace art
