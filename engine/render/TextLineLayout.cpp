/*
 * Turns a glyph's triangles into canvas vertices: each point is scaled, shifted along the text
 * line, rotated about the text's centre and appended to the caller's list.
 */
#include "engine/render/TextLineLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/DetMath.h"
#include "engine/render/VectorShape.h"

namespace eng {

void TextLineLayout::appendGlyph(const DrawText& t, std::vector<DrawVertex>& out) const {
    const VectorShape* shape = t.glyph;
    if (!shape || glyphSize <= 0 || shape->size.x <= 0 || shape->size.y <= 0) return;
    // The longer side fills the square: a 40 by 20 shape at glyphSize 10 gets 0.25 and covers 10
    // by 5.
    const float fit = glyphSize / std::max(shape->size.x, shape->size.y);
    const float co = math::cos(t.rotation * kDeg2Rad), si = math::sin(t.rotation * kDeg2Rad);
    const Color tint{1, 1, 1, t.color.a};
    const size_t n = shape->triangles.size() / 3 * 3;
    for (size_t i = 0; i < n; ++i) {
        const ShapeVertex& v = shape->triangles[i];
        const float lx = glyphMidX + v.pos.x * fit, ly = v.pos.y * fit;
        out.push_back({{t.center.x + lx * co - ly * si, t.center.y + lx * si + ly * co}, v.color * tint});
    }
}

}  // namespace eng
