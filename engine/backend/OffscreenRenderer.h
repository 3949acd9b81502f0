#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace eng {

class FontLibrary;
class TextCache;

// Draws frames in software into a picture in memory: no display, no GPU. The same painter as
// the window, so a screenshot shows what a player sees in a window of that pixel size.
class OffscreenRenderer final : public Renderer {
public:
    struct Pixel {
        uint8_t r = 0, g = 0, b = 0, a = 0;
        bool operator==(const Pixel&) const = default;
    };

    // fontPath empty: the default face from fontconfig. A picture without words (withTexts false)
    // reads no font at all.
    explicit OffscreenRenderer(int width = 640, int height = 960, const std::string& fontPath = {}, bool withTexts = true);
    ~OffscreenRenderer() override;
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    // False when the picture could not be made; present() then draws nothing.
    bool ok() const;
    // Why not ok, or why the font is missing.
    const std::string& error() const;
    bool hasFont() const;

    void present(const DrawList& frame) override;

    int width() const { return width_; }
    int height() const { return height_; }
    // The last frame as RGBA bytes, top row first, width * 4 bytes a row.
    const uint8_t* pixels() const { return rgba_.data(); }
    // Top left origin; outside the picture, a transparent black pixel.
    Pixel pixel(int x, int y) const;

    std::vector<uint8_t> encodePng() const;
    bool savePng(const std::string& path) const;

    FontLibrary& fonts();
    TextCache* textCache();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int width_, height_;
    std::vector<uint8_t> rgba_;
};

}  // namespace eng
