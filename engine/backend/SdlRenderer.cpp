#include "engine/backend/SdlRenderer.h"

#include <SDL.h>

#include "engine/backend/TextCache.h"

namespace eng {

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, TextCache* texts) : renderer_(renderer), texts_(texts), painter_(texts) {}

void SdlRenderer::present(const DrawList& frame) {
    if (!renderer_) return;
    if (SDL_GetRendererOutputSize(renderer_, &width_, &height_) != 0) return;
    if (texts_) texts_->beginFrame(static_cast<double>(SDL_GetTicks64()) / 1000.0);
    painter_.paint(renderer_, frame, width_, height_);
    SDL_RenderPresent(renderer_);
}

}  // namespace eng
