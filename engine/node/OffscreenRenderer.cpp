// The stand-in for the offscreen renderer where there are no pixels to draw into: the cross-build
// test runs the game under node, and the page plays replays with the scenario runner. A frame
// "drawn" here is still stepped, so a script that takes a screenshot plays the same frames as on
// the desktop; only the picture is missing.
#include "engine/backend/OffscreenRenderer.h"

#include <algorithm>

namespace eng {

struct OffscreenRenderer::Impl {
    std::string error = "no drawing in the node build";
};

OffscreenRenderer::OffscreenRenderer(int width, int height, const std::string&, bool)
    : impl_(std::make_unique<Impl>()),
      width_(std::max(1, width)),
      height_(std::max(1, height)),
      rgba_(size_t(width_) * size_t(height_) * 4, 0) {}

OffscreenRenderer::~OffscreenRenderer() = default;

bool OffscreenRenderer::ok() const { return true; }
const std::string& OffscreenRenderer::error() const { return impl_->error; }
bool OffscreenRenderer::hasFont() const { return false; }
TextCache* OffscreenRenderer::textCache() { return nullptr; }

void OffscreenRenderer::present(const DrawList&) {}

OffscreenRenderer::Pixel OffscreenRenderer::pixel(int, int) const { return {}; }

std::vector<uint8_t> OffscreenRenderer::encodePng() const { return {}; }
bool OffscreenRenderer::savePng(const std::string&) const { return false; }

}  // namespace eng
