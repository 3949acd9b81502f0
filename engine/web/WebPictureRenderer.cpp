#include "engine/web/WebPictureRenderer.h"

#include <emscripten/html5.h>

#include <algorithm>

#include "engine/web/WebRenderer.h"

namespace eng {

extern "C" {
int twq_picture_canvas(int width, int height);
int twq_picture_keep(const char* name);
}

namespace {

// Makes the picture's context current for as long as it lives, then the one before again.
class CurrentContext {
public:
    explicit CurrentContext(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE ctx) : before_(emscripten_webgl_get_current_context()) {
        if (ctx > 0) emscripten_webgl_make_context_current(ctx);
    }
    ~CurrentContext() {
        if (before_ > 0) emscripten_webgl_make_context_current(before_);
    }
    CurrentContext(const CurrentContext&) = delete;
    CurrentContext& operator=(const CurrentContext&) = delete;

private:
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE before_;
};

}  // namespace

WebPictureRenderer::WebPictureRenderer(int width, int height) : width_(std::max(1, width)), height_(std::max(1, height)) {
    if (!twq_picture_canvas(width_, height_)) return;
    CurrentContext keep(0);  // the new context makes itself current; the game's comes back
    renderer_ = std::make_unique<WebRenderer>("#twq-picture");
    renderer_->setOutputSize(width_, height_);
}

WebPictureRenderer::~WebPictureRenderer() {
    if (!renderer_) return;
    // Its textures and buffers are deleted in its own context.
    CurrentContext keep(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(renderer_->context()));
    renderer_.reset();
}

bool WebPictureRenderer::ok() const { return renderer_ && renderer_->ok(); }

void WebPictureRenderer::present(const DrawList& frame) {
    kept_ = false;
    if (!ok()) return;
    CurrentContext keep(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(renderer_->context()));
    renderer_->setTime(frames_++ / 60.0);
    renderer_->present(frame);
    // Read now, in the same task as the drawing: the drawing buffer is not kept past it.
    kept_ = renderer_->ok() && twq_picture_keep(name_.c_str()) != 0;
}

}  // namespace eng
