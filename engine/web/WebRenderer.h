#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/backend/CanvasFit.h"
#include "engine/render/Renderer.h"
#include "engine/web/WebTextCache.h"

namespace eng {

// Draws frames into the page's canvas with WebGL: the same picture as the desktop's painter
// (bars, background, world, then the canvas commands in order), mapped to device pixels before
// it is drawn so edges and glyphs stay crisp at any pixel ratio. Texts come from the browser.
class WebRenderer final : public Renderer {
public:
    // Makes a WebGL context on the canvas with this selector ("#canvas").
    explicit WebRenderer(const std::string& canvasSelector);
    ~WebRenderer() override;
    WebRenderer(const WebRenderer&) = delete;
    WebRenderer& operator=(const WebRenderer&) = delete;

    // False when the page gives no WebGL, or once the first frame found the shaders broken
    // (it logs why); present() then draws nothing.
    bool ok() const { return program_ != 0; }
    const std::string& error() const { return error_; }

    // The drawing buffer's size in pixels, before present.
    void setOutputSize(int width, int height);
    // The time of the frame, for the text cache's sweep.
    void setTime(double seconds) { now_ = seconds; }
    void present(const DrawList& frame) override;

    WebTextCache& texts() { return texts_; }
    // Draw calls of the last frame.
    int lastBatchCount() const { return static_cast<int>(batches_.size()); }

private:
    struct Vertex {
        float x, y;
        uint8_t r, g, b, a;
        float u, v;
    };
    struct Batch {
        unsigned texture;
        uint32_t first, count;
    };

    void addTriangles(const DrawVertex* v, size_t n, const CanvasFit& fit, bool world, const DrawList& frame);
    void addText(const DrawText& text, const CanvasFit& fit);
    void push(unsigned texture, const Vertex* v, size_t n);
    bool checkProgram();

    std::string error_;
    int context_ = 0;
    unsigned program_ = 0, buffer_ = 0, white_ = 0;
    unsigned vertexShader_ = 0, fragmentShader_ = 0;
    bool programChecked_ = false;
    int sizeUniform_ = -1;
    size_t bufferCapacity_ = 0;
    int width_ = 1, height_ = 1;
    double now_ = 0;
    WebTextCache texts_;
    std::vector<Vertex> verts_;
    std::vector<DrawVertex> glyph_;  // a text's leading glyph on the canvas
    std::vector<Batch> batches_;
};

}  // namespace eng
