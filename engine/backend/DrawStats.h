#pragma once
#include <cstddef>

#include "engine/render/DrawList.h"

namespace eng {

// What drawing one frame costs a renderer that fills pixels (the software one above all): the
// triangles handed to it and the pixels it fills, counted from the draw list as the painter draws
// it into a window of the given size (clear, world, canvas and text quads, each clipped to the
// canvas rectangle). Text quads are estimated from the text's size, as the glyphs are not known
// here. `overdraw` is filled pixels over the window's pixels: 1 is every pixel once.
struct DrawStats {
    size_t triangles = 0;
    size_t texts = 0;
    size_t drawCalls = 0;
    double filledPixels = 0;
    double windowPixels = 0;
    double overdraw() const { return windowPixels > 0 ? filledPixels / windowPixels : 0; }

    static DrawStats measure(const DrawList& frame, int pixelWidth, int pixelHeight);
};

}  // namespace eng
