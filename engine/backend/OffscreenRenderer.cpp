/*
 * Paints draw lists with SDL's software renderer into a surface, then copies the result into
 * rgba_, which pixel(), encodePng() and savePng() read. They therefore show the last presented
 * frame, or zeros before the first. When setup fails the renderer stays null, the error text says
 * why and present() does nothing.
 */
#include "engine/backend/OffscreenRenderer.h"

#include <SDL.h>

#include <algorithm>

#include "engine/backend/DrawListPainter.h"
#include "engine/backend/FontLibrary.h"
#include "engine/backend/PngWriter.h"
#include "engine/backend/TextCache.h"

namespace eng {

struct OffscreenRenderer::Impl {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    FontLibrary fonts;
    std::unique_ptr<TextCache> texts;
    DrawListPainter painter;
    std::string error;
    uint64_t frames = 0;

    // Members are destroyed after this body, which would be too late for the texts. The surface
    // goes last because the renderer draws into it.
    ~Impl() {
        texts.reset();  // its textures belong to the renderer
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
};

// The software renderer draws into a plain surface: no video subsystem is started.
OffscreenRenderer::OffscreenRenderer(int width, int height, const std::string& fontPath, bool withTexts)
    : impl_(std::make_unique<Impl>()), width_(std::max(1, width)), height_(std::max(1, height)) {
    // Filled before SDL is asked for anything, so the readers have a full-sized buffer even if
    // setup fails.
    rgba_.assign(size_t(width_) * size_t(height_) * 4, 0);
    Impl& m = *impl_;
    // RGBA32 means the byte order R, G, B, A in memory on either endianness, which pixel() and the
    // PNG writer rely on.
    m.surface = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (m.surface) m.renderer = SDL_CreateSoftwareRenderer(m.surface);
    if (!m.renderer) {
        m.error = std::string("software renderer: ") + SDL_GetError();
        return;
    }
    // A font that fails to load sets the error but not the end of setup: ok() stays true, and
    // present() needs the text cache made below.
    if (withTexts && !m.fonts.load(fontPath)) m.error = m.fonts.error();
    m.texts = std::make_unique<TextCache>(m.renderer, m.fonts);
    m.painter.setTextCache(m.texts.get());
}

// Defined here, where Impl is complete, because unique_ptr must be able to delete it.
OffscreenRenderer::~OffscreenRenderer() = default;

bool OffscreenRenderer::ok() const { return impl_->renderer != nullptr; }
const std::string& OffscreenRenderer::error() const { return impl_->error; }
bool OffscreenRenderer::hasFont() const { return impl_->fonts.loaded(); }
FontLibrary& OffscreenRenderer::fonts() { return impl_->fonts; }
TextCache* OffscreenRenderer::textCache() { return impl_->texts.get(); }

void OffscreenRenderer::present(const DrawList& frame) {
    Impl& m = *impl_;
    if (!m.renderer) return;
    // Frame time, not wall time, so screenshot runs evict texts the same way every run.
    m.texts->beginFrame(static_cast<double>(m.frames++) / 60.0);
    m.painter.paint(m.renderer, frame, width_, height_);
    SDL_RenderPresent(m.renderer);
    if (SDL_MUSTLOCK(m.surface)) SDL_LockSurface(m.surface);
    const size_t row = size_t(width_) * 4;
    const auto* src = static_cast<const uint8_t*>(m.surface->pixels);
    // Copied row by row, since the surface's pitch may be larger than width * 4 while rgba_ has no
    // gaps.
    for (int y = 0; y < height_; ++y)
        std::copy_n(src + size_t(y) * size_t(m.surface->pitch), row, rgba_.data() + size_t(y) * row);
    if (SDL_MUSTLOCK(m.surface)) SDL_UnlockSurface(m.surface);
}

OffscreenRenderer::Pixel OffscreenRenderer::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    const uint8_t* p = rgba_.data() + (size_t(y) * size_t(width_) + size_t(x)) * 4;
    return {p[0], p[1], p[2], p[3]};
}

std::vector<uint8_t> OffscreenRenderer::encodePng() const {
    return PngWriter::encode(rgba_.data(), width_, height_, size_t(width_) * 4);
}

bool OffscreenRenderer::savePng(const std::string& path) const {
    return PngWriter::write(path, rgba_.data(), width_, height_, size_t(width_) * 4);
}

}  // namespace eng
