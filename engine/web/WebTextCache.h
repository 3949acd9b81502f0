#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/DrawList.h"

namespace eng {

// Text pictures drawn by the browser (canvas 2D, the page's fonts) into WebGL textures of white
// glyphs, tinted when drawn, so unchanged text is not drawn again each frame. Keyed by string,
// pixel size, outline width and alignment of lines; an outline entry holds only the outline.
class WebTextCache {
public:
    static constexpr double kKeepSeconds = 3;  // an entry unused this long is freed

    struct Entry {
        unsigned texture = 0;  // 0 when the text has nothing to draw
        int width = 0, height = 0;
        double lastUsed = 0;
    };

    WebTextCache() = default;
    ~WebTextCache();
    WebTextCache(const WebTextCache&) = delete;
    WebTextCache& operator=(const WebTextCache&) = delete;

    // Sets the time of the frame being drawn and frees what has not been used lately.
    void beginFrame(double now);
    // The picture of the text; null when there is nothing to draw.
    const Entry* get(std::string_view text, int pixelSize, int outline, TextAlign align);
    void clear();
    size_t size() const { return entries_.size(); }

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

    std::unordered_map<Key, Entry, Hash, Equal> entries_;
    double now_ = 0;
    double lastSweep_ = 0;
};

}  // namespace eng
