// The share card painted in software (the desktop, and the node build's stand-in painter).
#include "engine/backend/OffscreenRenderer.h"
#include "engine/backend/PngWriter.h"
#include "src/share/ShareCard.h"

namespace twq {

std::vector<uint8_t> ShareCard::render(const std::string& fontPath) const {
    eng::OffscreenRenderer r(kWidth, kHeight, fontPath);
    draw(r);
    // The pixels are copied out because the renderer ends with this call: 960 * 1440 * 4 = 5529600
    // bytes.
    return std::vector<uint8_t>(r.pixels(), r.pixels() + size_t(kWidth) * kHeight * 4);
}

std::vector<uint8_t> ShareCard::png(const std::string& fontPath) const {
    std::vector<uint8_t> rgba = render(fontPath);
    // The last argument is the bytes per row, 960 * 4 = 3840.
    return eng::PngWriter::encode(rgba.data(), kWidth, kHeight, size_t(kWidth) * 4);
}

// Draws the card afresh on each call, and the result is the file writer's own.
bool ShareCard::save(const std::string& file, const std::string& fontPath) const {
    std::vector<uint8_t> rgba = render(fontPath);
    return eng::PngWriter::write(file, rgba.data(), kWidth, kHeight, size_t(kWidth) * 4);
}

}  // namespace twq
