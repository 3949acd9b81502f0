#pragma once
#include "engine/backend/DrawListPainter.h"
#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class TextCache;

// Draws frames into a window's SDL renderer at its drawable (pixel) size and presents them.
class SdlRenderer final : public Renderer {
public:
    SdlRenderer(SDL_Renderer* renderer, TextCache* texts);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;
    void present(const DrawList& frame) override;

    // Pixel size of the output, as of the last present.
    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }

private:
    SDL_Renderer* renderer_;
    TextCache* texts_;
    DrawListPainter painter_;
    SDL_Texture* firstPictureWhite_ = nullptr;  // until the first picture is shown
    int width_ = 0, height_ = 0;
};

}  // namespace eng
