#pragma once
#include <vector>

#include "engine/backend/CanvasFit.h"
#include "engine/render/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace eng {

class TextCache;

// Draws a DrawList onto an SDL renderer of any kind, window or software surface, so the window
// and the screenshots show the same picture. Everything is mapped to output pixels before it is
// drawn, which keeps edges and glyphs crisp at any size.
class DrawListPainter {
public:
    explicit DrawListPainter(TextCache* texts = nullptr);
    ~DrawListPainter();
    DrawListPainter(const DrawListPainter&) = delete;
    DrawListPainter& operator=(const DrawListPainter&) = delete;

    void setTextCache(TextCache* texts) { texts_ = texts; }
    // With a texture of one opaque white texel, flat-coloured triangles are drawn through it:
    // the same picture, drawn the way texts are (see SdlRenderer). Null: drawn without one.
    void setFlatTexture(SDL_Texture* white) { flat_ = white; }

    // Fills the whole output: bars, background, world, then the canvas commands in order.
    void paint(SDL_Renderer* renderer, const DrawList& frame, int pixelWidth, int pixelHeight);

    // The bars beside the canvas: the background's own colour, opaque.
    static Color barColor(const Color& background);
    // The pixel size a text is rendered at, for a wanted size in pixels. Text at its natural
    // scale gets its exact size; animated scales share a few sizes, drawn scaled, so a growing
    // text is not rendered again every frame.
    static int renderPixelSize(float wantedPixels, bool naturalScale);

private:
    void drawText(SDL_Renderer* renderer, const DrawText& text, const CanvasFit& fit);

    TextCache* texts_;
    SDL_Texture* flat_ = nullptr;
    std::vector<SDL_Vertex> verts_;
    std::vector<DrawVertex> glyph_;  // a text's leading glyph on the canvas
};

}  // namespace eng
