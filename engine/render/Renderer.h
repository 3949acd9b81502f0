#pragma once
#include "engine/render/DrawList.h"

namespace eng {

// Draws one frame. The headless backend uses NullRenderer; the window and the offscreen
// screenshot backends draw for real.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void present(const DrawList& frame) = 0;
};

class NullRenderer final : public Renderer {
public:
    void present(const DrawList&) override {}
};

}  // namespace eng
