#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class FontLibrary;

// Text pictures kept as textures of white glyphs, tinted when drawn, so unchanged text is not
// rendered again each frame. Keyed by string, pixel size, outline width and alignment of lines.
// An outline entry holds only the outline; the fill is its own entry, drawn on top.
class TextCache {
public:
    static constexpr double kKeepSeconds = 3;  // an entry unused this long is freed

    struct Entry {
        SDL_Texture* texture = nullptr;  // null when the text has nothing to draw
        int width = 0, height = 0;       // pixels
        double lastUsed = 0;
    };

    TextCache(SDL_Renderer* renderer, FontLibrary& fonts);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Sets the time of the frame being drawn and frees what has not been used lately.
    void beginFrame(double now);
    // The picture of text; nullptr when there is no font or nothing to draw.
    const Entry* get(std::string_view text, int pixelSize, int outline = 0, TextAlign align = TextAlign::Center);

    void clear();
    size_t size() const { return entries_.size(); }
    // Texts rendered by the font so far (cache misses).
    uint64_t renderCount() const { return renders_; }

private:
    struct Key {
        std::string text;
        int pixelSize;
        int outline;
        TextAlign align;
    };
    struct KeyView {
        std::string_view text;
        int pixelSize;
        int outline;
        TextAlign align;
    };
    struct Hash {
        using is_transparent = void;
        size_t operator()(const KeyView& k) const;
        size_t operator()(const Key& k) const { return (*this)(KeyView{k.text, k.pixelSize, k.outline, k.align}); }
    };
    struct Equal {
        using is_transparent = void;
        static KeyView view(const Key& k) { return {k.text, k.pixelSize, k.outline, k.align}; }
        static KeyView view(const KeyView& k) { return k; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            KeyView x = view(a), y = view(b);
            return x.pixelSize == y.pixelSize && x.outline == y.outline && x.align == y.align && x.text == y.text;
        }
    };

    Entry render(std::string_view text, int pixelSize, int outline, TextAlign align);

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    std::unordered_map<Key, Entry, Hash, Equal> entries_;
    std::string scratch_;  // the string with a terminating zero for the font
    double now_ = 0;
    double lastSweep_ = 0;
    uint64_t renders_ = 0;
};

}  // namespace eng
