#pragma once
// Cuts triangles down to the part inside a radial fill: fillAmount x 360 degrees about a centre,
// starting at the top and going clockwise (or counter-clockwise). Works on vertices of one space
// (the widget's own), colours interpolated along cut edges.
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace eng {

class RadialFill {
public:
    RadialFill(Vec2 center, float fillAmount, bool clockwise);

    bool empty() const { return wedges_ == 0 && !full_; }
    bool full() const { return full_; }

    // Calls emit(const DrawVertex&) three times per output triangle.
    template <class Emit>
    void clip(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, Emit&& emit) const {
        if (full_) {
            emit(a), emit(b), emit(c);
            return;
        }
        for (int w = 0; w < wedges_; ++w) {
            DrawVertex poly[kMax];
            int n = clipWedge(a, b, c, w, poly);
            for (int i = 1; i + 1 < n; ++i) emit(poly[0]), emit(poly[i]), emit(poly[i + 1]);
        }
    }

private:
    static constexpr int kMax = 8;
    // The triangle inside wedge w, as a convex polygon; returns its vertex count.
    int clipWedge(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, int w, DrawVertex* out) const;

    Vec2 center_;
    bool full_ = false;
    int wedges_ = 0;
    // Each wedge runs counter-clockwise from `from` to `to`, at most half a turn.
    Vec2 from_[2], to_[2];
};

}  // namespace eng
