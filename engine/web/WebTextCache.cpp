/*
 * Finds a text's picture by its key and, on a miss, has the browser draw it into a new GL texture.
 * beginFrame() sets the clock that get() stamps on entries, so it goes before the frame's get()
 * calls. A pointer from get() stays good until a sweep or clear() drops its entry. Dropping one
 * deletes its texture, so the GL context must still be there.
 */
#include "engine/web/WebTextCache.h"

#include <GLES2/gl2.h>

#include <functional>

extern "C" int twq_text_render(const char* text, int length, int px, int outline, int align, int* out);

namespace eng {

WebTextCache::~WebTextCache() { clear(); }

size_t WebTextCache::Hash::operator()(const KeyView& k) const {
    size_t h = std::hash<std::string_view>{}(k.text);
    h ^= (static_cast<size_t>(k.pixelSize) * 0x9E3779B1u) + (static_cast<size_t>(k.outline) << 16) + static_cast<size_t>(k.align);
    return h;
}

void WebTextCache::beginFrame(double now) {
    now_ = now;
    // Sweeps at most once a second, so an entry last used at 10.0 survives a sweep at 12.9 and
    // goes in one at 13.9.
    if (now_ - lastSweep_ < 1.0) return;
    lastSweep_ = now_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (now_ - it->second.lastUsed > kKeepSeconds) {
            if (it->second.texture) glDeleteTextures(1, &it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

const WebTextCache::Entry* WebTextCache::get(std::string_view text, int pixelSize, int outline, TextAlign align) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    auto it = entries_.find(KeyView{text, pixelSize, outline, align});
    // A failed drawing is stored too, with texture 0, so it is not tried again each frame.
    if (it == entries_.end())
        it = entries_.emplace(Key{std::string(text), pixelSize, outline, align}, render(text, pixelSize, outline, align)).first;
    it->second.lastUsed = now_;
    return it->second.texture ? &it->second : nullptr;
}

void WebTextCache::clear() {
    for (auto& [key, e] : entries_)
        if (e.texture) glDeleteTextures(1, &e.texture);
    entries_.clear();
}

WebTextCache::Entry WebTextCache::render(std::string_view text, int pixelSize, int outline, TextAlign align) {
    Entry e;
    e.lastUsed = now_;
    GLuint tex = 0;
    glGenTextures(1, &tex);
    if (!tex) return e;
    glBindTexture(GL_TEXTURE_2D, tex);
    // GLES2 samples textures whose sides are not powers of two only with clamped edges and no
    // mipmap filter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    int size[2] = {0, 0};
    int alignCode = align == TextAlign::Left ? 0 : align == TextAlign::Right ? 2 : 1;
    if (!twq_text_render(text.data(), static_cast<int>(text.size()), pixelSize, outline, alignCode, size)) {
        glDeleteTextures(1, &tex);
        return e;
    }
    e.texture = tex;
    e.width = size[0];
    e.height = size[1];
    return e;
}

}  // namespace eng
