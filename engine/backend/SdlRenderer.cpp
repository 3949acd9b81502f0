#include "engine/backend/SdlRenderer.h"

#include <SDL.h>

#include "engine/backend/TextCache.h"

namespace eng {

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, TextCache* texts) : renderer_(renderer), texts_(texts), painter_(texts) {
    // A GL without a GPU (llvmpipe) compiles each kind of drawing the first time it is used, a few
    // milliseconds each. The first picture draws its flat shapes through one white texel, the way
    // texts are drawn, so it needs one kind instead of two and shows that much sooner; the next
    // pictures draw them without it, as every later picture does.
    if (!renderer_) return;
    firstPictureWhite_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    const Uint32 white = 0xffffffffu;
    if (firstPictureWhite_ && SDL_UpdateTexture(firstPictureWhite_, nullptr, &white, 4) == 0) {
        SDL_SetTextureBlendMode(firstPictureWhite_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(firstPictureWhite_, SDL_ScaleModeLinear);
        painter_.setFlatTexture(firstPictureWhite_);
    }
}

SdlRenderer::~SdlRenderer() {
    if (firstPictureWhite_) SDL_DestroyTexture(firstPictureWhite_);
}

void SdlRenderer::present(const DrawList& frame) {
    if (!renderer_) return;
    if (SDL_GetRendererOutputSize(renderer_, &width_, &height_) != 0) return;
    if (texts_) texts_->beginFrame(static_cast<double>(SDL_GetTicks64()) / 1000.0);
    painter_.paint(renderer_, frame, width_, height_);
    SDL_RenderPresent(renderer_);
    if (firstPictureWhite_) {
        painter_.setFlatTexture(nullptr);
        SDL_DestroyTexture(firstPictureWhite_);
        firstPictureWhite_ = nullptr;
    }
}

}  // namespace eng
