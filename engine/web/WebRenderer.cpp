/*
 * Paints a DrawList with WebGL 1. present() turns the world triangles, then the canvas commands in
 * their order, into one vertex array in output pixels, divided into batches of adjoining vertices
 * that share a texture. It then clears the output, uploads the array in one go and draws batch by
 * batch, so later commands cover earlier ones. Texts are quads with textures from the text cache.
 * The constructor sets up the context and the vertex layout that later frames rely on, and the
 * first present() checks the shader program.
 */
#include "engine/web/WebRenderer.h"

#include <GLES2/gl2.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/render/TextLineLayout.h"

namespace eng {

namespace {

// Clamps before scaling, as a value outside 0 to 1 would not fit the byte; 0.5 becomes
// lround(127.5) = 128.
uint8_t channel(float v) { return static_cast<uint8_t>(std::lround(clamp01(v) * 255.0f)); }

constexpr int kMaxTextPixels = 512;

// Positions come in output pixels with y down and leave in clip space with y up: on a 640 by 960
// output, (0, 0) becomes (-1, 1) and (640, 960) becomes (1, -1).
const char* kVertexShader = R"(
attribute vec2 aPos;
attribute vec4 aColor;
attribute vec2 aUv;
uniform vec2 uSize;
varying vec4 vColor;
varying vec2 vUv;
void main() {
    vColor = aColor;
    vUv = aUv;
    gl_Position = vec4(aPos.x * 2.0 / uSize.x - 1.0, 1.0 - aPos.y * 2.0 / uSize.y, 0.0, 1.0);
}
)";

const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D uTex;
varying vec4 vColor;
varying vec2 vUv;
void main() { gl_FragColor = vColor * texture2D(uTex, vUv); }
)";

// Compiles without asking how it went: asking waits for the GPU side, which on some machines is
// still busy waking up. The first frame asks once, when the answer is long there.
GLuint compile(GLenum kind, const char* source) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    return s;
}

std::string shaderLog(GLuint shader) {
    // Zeroed, so the result is an empty string if GL writes nothing; a longer log is cut to fit.
    char log[512] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    return log;
}

// The pixel size a text is drawn at, as the desktop's painter chooses it: exact at its natural
// scale, else one of a few sizes a growing text shares, rounded up so it is only ever shrunk.
int renderPixelSize(float wantedPixels, bool naturalScale) {
    // The negated comparison also catches NaN, which gives 0 like a tiny size; addText() then
    // draws nothing.
    if (!(wantedPixels >= 0.5f)) return 0;
    if (naturalScale) return std::clamp(static_cast<int>(std::lround(wantedPixels)), 1, kMaxTextPixels);
    constexpr double kStepsPerOctave = 8;
    // Sizes go up in eighths of an octave: 20 gives log2 * 8 = 34.58, so step 35, 2^(35/8) = 20.75
    // and 21 pixels, and 20.5 shares that size. The small subtractions keep rounding errors from
    // lifting a size that sits exactly on a step to the next one.
    double k = std::ceil(std::log2(static_cast<double>(wantedPixels)) * kStepsPerOctave - 1e-6);
    int px = static_cast<int>(std::ceil(std::exp2(k / kStepsPerOctave) - 1e-6));
    return std::clamp(px, 1, kMaxTextPixels);
}

Color barColor(const Color& background) { return {background.r * 0.45f, background.g * 0.45f, background.b * 0.45f, 1}; }

}  // namespace

WebRenderer::WebRenderer(const std::string& canvasSelector) {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    // Without an alpha channel the page behind the canvas cannot show through, whatever alpha the
    // blending writes.
    attrs.alpha = false;
    attrs.depth = false;
    attrs.stencil = false;
    attrs.antialias = false;
    attrs.premultipliedAlpha = false;
    // The browser may drop the picture after showing it, so present() repaints the whole output
    // each time.
    attrs.preserveDrawingBuffer = false;
    attrs.majorVersion = 1;
    // Emscripten would switch on every extension the browser has, one call to the GPU side each;
    // this drawing needs none.
    attrs.enableExtensionsByDefault = false;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE ctx = emscripten_webgl_create_context(canvasSelector.c_str(), &attrs);
    if (ctx <= 0) {
        error_ = "no WebGL on this page";
        return;
    }
    context_ = static_cast<int>(ctx);
    emscripten_webgl_make_context_current(ctx);

    GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
    GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    // Locations must be bound before linking to take effect; the attribute pointers below use the
    // same three numbers.
    glBindAttribLocation(p, 0, "aPos");
    glBindAttribLocation(p, 1, "aColor");
    glBindAttribLocation(p, 2, "aUv");
    glLinkProgram(p);
    // Kept until checkProgram(), which reads their logs if linking failed and then deletes them.
    vertexShader_ = vs;
    fragmentShader_ = fs;
    program_ = p;

    // Untextured triangles sample one white texel, so one program draws everything.
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    const uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    // Each pointer records the buffer bound now, so the layout holds while present() refills or
    // enlarges that same buffer. Colour bytes are normalized: 255 reaches the shader as 1.0.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, r)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // Colours are not premultiplied, so they are weighted by their alpha here; alpha has its own
    // factors so that it is not multiplied by itself.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    verts_.reserve(8192);
    batches_.reserve(256);
}

WebRenderer::~WebRenderer() {
    if (!context_) return;
    // Cached textures go while the context still exists, which is why it is destroyed last.
    texts_.clear();
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (white_) glDeleteTextures(1, &white_);
    if (program_) glDeleteProgram(program_);
    if (vertexShader_) glDeleteShader(vertexShader_);
    if (fragmentShader_) glDeleteShader(fragmentShader_);
    emscripten_webgl_destroy_context(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(context_));
}

void WebRenderer::setOutputSize(int width, int height) {
    // At least 1, because the vertex shader divides by the size.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

void WebRenderer::push(unsigned texture, const Vertex* v, size_t n) {
    if (!n) return;
    uint32_t first = static_cast<uint32_t>(verts_.size());
    verts_.insert(verts_.end(), v, v + n);
    // Joining saves a draw call, but only the last batch may take more vertices: adding to an
    // older one would change what covers what.
    if (!batches_.empty() && batches_.back().texture == texture && batches_.back().first + batches_.back().count == first) {
        batches_.back().count += static_cast<uint32_t>(n);
    } else {
        batches_.push_back({texture, first, static_cast<uint32_t>(n)});
    }
}

void WebRenderer::addTriangles(const DrawVertex* src, size_t n, const CanvasFit& fit, bool world, const DrawList& frame) {
    // Drops an incomplete last triangle, so 8 vertices become 6; leftovers would shift the corners
    // of the triangles that follow in the same batch.
    n = n / 3 * 3;
    if (!n) return;
    uint32_t first = static_cast<uint32_t>(verts_.size());
    verts_.resize(first + n);
    // Taken after the resize, which can move the storage.
    Vertex* out = verts_.data() + first;
    if (world) {
        // The camera's view of cameraHalfHeight above and below its centre fills the reference
        // canvas's height (shrunk by the world zoom) and goes on to the screen's edges; a camera
        // turned by a shake shows the world turned the other way.
        const float ppu = fit.scale * frame.worldScale();
        const float cx = fit.x + fit.width * 0.5f, cy = fit.y + fit.height * 0.5f;
        // With the camera turned 90 degrees, co is 0 and si is -1: a point one unit right of its
        // centre gets rx = 0 and ry = -1, and lands ppu pixels below the middle of the view.
        const float co = std::cos(-frame.cameraRotation * kDeg2Rad), si = std::sin(-frame.cameraRotation * kDeg2Rad);
        for (size_t i = 0; i < n; ++i) {
            const DrawVertex& v = src[i];
            float dx = v.pos.x - frame.cameraCenter.x, dy = v.pos.y - frame.cameraCenter.y;
            float rx = dx * co - dy * si, ry = dx * si + dy * co;
            out[i] = {cx + rx * ppu,
                      cy - ry * ppu,
                      channel(v.color.r),
                      channel(v.color.g),
                      channel(v.color.b),
                      channel(v.color.a),
                      0,
                      0};
        }
    } else {
        for (size_t i = 0; i < n; ++i) {
            const DrawVertex& v = src[i];
            Vec2 p = fit.canvasToWindow(v.pos);
            out[i] = {p.x, p.y, channel(v.color.r), channel(v.color.g), channel(v.color.b), channel(v.color.a), 0, 0};
        }
    }
    // The vertices were written in place, not through push(), so its rule for joining batches is
    // applied here again.
    if (!batches_.empty() && batches_.back().texture == white_ && batches_.back().first + batches_.back().count == first)
        batches_.back().count += static_cast<uint32_t>(n);
    else batches_.push_back({white_, first, static_cast<uint32_t>(n)});
}

void WebRenderer::addText(const DrawText& text, const CanvasFit& fit) {
    if (!text.text || text.text->empty() || text.color.a <= 0) return;
    const float wanted = text.fontSize * text.scale * fit.scale;
    const bool natural = std::fabs(text.scale - 1.0f) < 1e-3f;
    const int px = renderPixelSize(wanted, natural);
    if (px <= 0) return;
    // Canvas units per texture pixel.
    const float unit = (natural ? 1.0f : wanted / static_cast<float>(px)) / fit.scale;

    const std::string_view shown = text.shown();
    const WebTextCache::Entry* fill = shown.empty() ? nullptr : texts_.get(shown, px, 0, text.align);
    // With no fill, a text that has a glyph still goes on to draw that.
    if (!fill && !text.glyph) return;
    const WebTextCache::Entry* ring = nullptr;
    if (fill && text.outline && text.outlineWidth > 0 && text.outlineColor.a > 0) {
        // The outline is measured in texels, since it shrinks with the quad: width 2 at scale 1.5
        // and unit 0.9375 is 3.2, so 3. The minimum of 1 keeps a thin outline visible.
        int outlinePx = std::max(1, static_cast<int>(std::lround(text.outlineWidth * text.scale / unit)));
        // The fill entry is still read after this second get(), so the cache has to keep its
        // entries in place.
        ring = texts_.get(shown, px, outlinePx, text.align);
    }

    // The line (glyph and fill) in the text's own frame (canvas units, y up), placed in the
    // widget's rectangle by the alignment and centred vertically.
    const TextLineLayout line = TextLineLayout::of(text, fill ? fill->width * unit : 0);
    const float midX = line.textMidX;
    const float co = std::cos(text.rotation * kDeg2Rad), si = std::sin(text.rotation * kDeg2Rad);
    const bool upright = std::fabs(text.rotation) < 1e-3f;

    if (text.glyph) {
        glyph_.clear();
        line.appendGlyph(text, glyph_);
        // An empty list will do, as addTriangles() reads the frame for world triangles only.
        DrawList none;
        addTriangles(glyph_.data(), glyph_.size(), fit, false, none);
        if (!fill) return;
    }

    auto quad = [&](const WebTextCache::Entry& e, const Color& tint) {
        const float hw = e.width * unit * 0.5f, hh = e.height * unit * 0.5f;
        // Corners: top left, top right, bottom left, bottom right.
        const float lx[4] = {midX - hw, midX + hw, midX - hw, midX + hw};
        const float ly[4] = {hh, hh, -hh, -hh};
        Vertex q[4];
        const uint8_t r = channel(tint.r), g = channel(tint.g), b = channel(tint.b), a = channel(tint.a);
        for (int i = 0; i < 4; ++i) {
            Vec2 local{lx[i] * co - ly[i] * si, lx[i] * si + ly[i] * co};
            Vec2 p = fit.canvasToWindow(text.center + local);
            // Bit 0 of the index is the column and bit 1 the row, which gives (0, 0), (1, 0), (0,
            // 1), (1, 1) in the order of the corners above.
            q[i] = {p.x, p.y, r, g, b, a, static_cast<float>(i & 1), static_cast<float>(i >> 1)};
        }
        // Texels land on whole pixels when nothing scales or turns the text.
        if (upright && natural) {
            // One shift, taken from the top left corner, moves all four, so the quad keeps its
            // size: a corner at x = 10.3 moves everything by -0.3.
            float sx = std::round(q[0].x) - q[0].x, sy = std::round(q[0].y) - q[0].y;
            for (Vertex& v : q) {
                v.x += sx;
                v.y += sy;
            }
        }
        const Vertex tri[6] = {q[0], q[1], q[2], q[1], q[3], q[2]};
        push(e.texture, tri, 6);
    };
    // The ring goes first so that the fill covers its inner part. It fades with the text: outline
    // alpha 0.8 on text alpha 0.5 gives 0.4.
    if (ring) {
        Color oc = text.outlineColor;
        oc.a *= text.color.a;
        quad(*ring, oc);
    }
    quad(*fill, text.color);
}

// Asks for the link result once, on the first present(). A failure leaves program_ at 0 and the
// reason in error_, and that frame is given up.
bool WebRenderer::checkProgram() {
    programChecked_ = true;
    GLint linked = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (!linked) {
        GLint compiled = 0;
        glGetShaderiv(vertexShader_, GL_COMPILE_STATUS, &compiled);
        error_ = compiled ? "" : "vertex shader: " + shaderLog(vertexShader_);
        glGetShaderiv(fragmentShader_, GL_COMPILE_STATUS, &compiled);
        // The fragment shader is blamed only if the vertex shader compiled; if both did, the link
        // itself failed.
        if (error_.empty())
            error_ = compiled ? "the shader program did not link" : "fragment shader: " + shaderLog(fragmentShader_);
        log().error("Display: " + error_ + "; nothing is drawn");
        glDeleteProgram(program_);
        program_ = 0;
    } else {
        glUseProgram(program_);
        // Uniform locations exist only after a successful link. The sampler stays on unit 0, the
        // one present() activates.
        sizeUniform_ = glGetUniformLocation(program_, "uSize");
        glUniform1i(glGetUniformLocation(program_, "uTex"), 0);
    }
    // A linked program works on without its shader objects; the zeros keep the destructor from
    // deleting them again.
    glDeleteShader(vertexShader_);
    glDeleteShader(fragmentShader_);
    vertexShader_ = fragmentShader_ = 0;
    return program_ != 0;
}

void WebRenderer::present(const DrawList& frame) {
    if (!ok()) return;
    if (!programChecked_ && !checkProgram()) return;
    texts_.beginFrame(now_);
    // The screen fills the output; device pixels throughout.
    const CanvasFit fit = CanvasFit::fit(static_cast<float>(width_), static_cast<float>(height_), frame.viewMin, frame.viewMax);
    verts_.clear();
    batches_.clear();
    if (!frame.worldTriangles.empty() && frame.cameraHalfHeight > 0)
        addTriangles(frame.worldTriangles.data(), frame.worldTriangles.size(), fit, true, frame);
    for (const CanvasCommand& cmd : frame.canvasCommands) {
        if (cmd.kind == CanvasCommand::Kind::Triangles) {
            // A range that starts past the end is skipped and one that runs over it is cut, so the
            // list is not read beyond its end.
            size_t first = cmd.first, total = frame.canvasTriangles.size();
            if (first >= total) continue;
            addTriangles(frame.canvasTriangles.data() + first, std::min<size_t>(cmd.count, total - first), fit, false, frame);
        } else if (cmd.first < frame.texts.size()) {
            addText(frame.texts[cmd.first], fit);
        }
    }

    glViewport(0, 0, width_, height_);
    // The test is still on from the frame before and would confine this clear to the view, leaving
    // the bars unpainted.
    glDisable(GL_SCISSOR_TEST);
    Color bar = barColor(frame.background);
    glClearColor(bar.r, bar.g, bar.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Whole pixels for the screen, so the edges of any bars are sharp and nothing bleeds into them.
    const int x0 = static_cast<int>(std::lround(fit.viewX)), y0 = static_cast<int>(std::lround(fit.viewY));
    // The far edges are rounded, not the sizes: a view at 10.4 with width 100.4 ends at 110.8, so
    // it covers 10 to 111, where a rounded width of 100 would stop at 110.
    const int x1 = static_cast<int>(std::lround(fit.viewX + fit.viewWidth)),
              y1 = static_cast<int>(std::lround(fit.viewY + fit.viewHeight));
    glEnable(GL_SCISSOR_TEST);
    // On an output 960 high, a view from row 40 to 900 starts at GL row 60. The test stays on for
    // the draws below, so triangles reaching past the view do not paint the bars.
    glScissor(x0, height_ - y1, x1 - x0, y1 - y0);  // GL counts rows from the bottom
    glClearColor(clamp01(frame.background.r), clamp01(frame.background.g), clamp01(frame.background.b), 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // By now the clears have shown the background, so an empty frame is complete.
    if (verts_.empty()) return;

    glUseProgram(program_);
    glUniform2f(sizeUniform_, static_cast<float>(width_), static_cast<float>(height_));
    glEnable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const size_t bytes = verts_.size() * sizeof(Vertex);
    if (bytes > bufferCapacity_) {
        // Grows at least twofold, so slowly growing frames do not reallocate each time; smaller
        // ones reuse the storage.
        bufferCapacity_ = std::max(bytes, bufferCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferCapacity_), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), verts_.data());
    for (const Batch& b : batches_) {
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
    }
}

}  // namespace eng
