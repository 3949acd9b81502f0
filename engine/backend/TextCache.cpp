/*
 * Renders strings to SDL textures and keeps them in a hash map for reuse. beginFrame() sets the
 * time with which get() stamps entries, so it has to run before a frame's lookups. A pointer from
 * get() stays good until a sweep or clear() removes its entry. The textures belong to the
 * renderer, so the cache must go first.
 */
#include "engine/backend/TextCache.h"

#include <SDL.h>

#include "engine/backend/FontLibrary.h"
#include "engine/backend/TextLibrary.h"

namespace eng {

// Key hashes through KeyView, because a lookup by view finds an entry only if both forms hash
// alike.
size_t TextCache::Hash::operator()(const KeyView& k) const {
    size_t h = std::hash<std::string_view>{}(k.text);
    h ^= (static_cast<size_t>(k.pixelSize) * 0x9E3779B97F4A7C15ull) + (h << 6) + (h >> 2);
    h ^= (static_cast<size_t>(k.outline) << 20) ^ (static_cast<size_t>(k.align) << 28);
    return h;
}

TextCache::TextCache(SDL_Renderer* renderer, FontLibrary& fonts) : renderer_(renderer), fonts_(fonts) {
    entries_.reserve(256);
    scratch_.reserve(256);
}

TextCache::~TextCache() { clear(); }

void TextCache::clear() {
    for (auto& [key, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    entries_.clear();
}

void TextCache::beginFrame(double now) {
    now_ = now;
    if (now - lastSweep_ < 1.0) return;
    lastSweep_ = now;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Sweeps run at least a second apart, so an entry last used at 10.0 survives a sweep at
        // 12.9 and goes at 13.9.
        if (now - it->second.lastUsed > kKeepSeconds) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    fonts_.evictUnused(now);
}

const TextCache::Entry* TextCache::get(std::string_view text, int pixelSize, int outline, TextAlign align) {
    if (text.empty() || pixelSize <= 0 || !renderer_ || !fonts_.loaded()) return nullptr;
    if (outline < 0) outline = 0;
    // Looking up by view builds no std::string unless the text is missing.
    auto it = entries_.find(KeyView{text, pixelSize, outline, align});
    if (it == entries_.end()) {
        Entry e = render(text, pixelSize, outline, align);
        it = entries_.emplace(Key{std::string(text), pixelSize, outline, align}, e).first;
    }
    // Empty entries are stamped too, so a failed text stays remembered while it is asked for.
    it->second.lastUsed = now_;
    return it->second.texture ? &it->second : nullptr;
}

// A failed render is kept as an empty entry, so a text the font cannot draw is not retried
// every frame.
TextCache::Entry TextCache::render(std::string_view text, int pixelSize, int outline, TextAlign align) {
    Entry e;
    e.lastUsed = now_;
    TTF_Font* font = fonts_.font(pixelSize, now_);
    const TextLibrary* ttf = TextLibrary::get();  // there when there is a font
    if (!font || !ttf) return e;
    ++renders_;
    scratch_.assign(text.data(), text.size());
    ttf->setFontWrappedAlign(font, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                   : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                               : TTF_WRAPPED_ALIGN_CENTER);
    ttf->setFontOutline(font, outline);
    // Wrapping width 0 breaks lines only at newlines.
    SDL_Surface* surface = ttf->renderUtf8BlendedWrapped(font, scratch_.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    // The outline is a setting of the font itself and would otherwise carry over to its next user.
    ttf->setFontOutline(font, 0);
    if (!surface) return e;
    e.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    e.width = surface->w;
    e.height = surface->h;
    SDL_FreeSurface(surface);
    if (e.texture) {
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
    }
    return e;
}

}  // namespace eng
