#pragma once
#include <memory>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace eng {

// The game's one typeface, read once into memory, with a font object per pixel size reused from
// frame to frame. Without a font file texts simply are not drawn.
class FontLibrary {
public:
    static constexpr const char* kDefaultPattern = "DejaVu Sans:bold";
    static constexpr double kKeepSeconds = 10;  // a size unused this long is closed

    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Reads the font file at path, or the default face found through fontconfig when empty.
    bool load(const std::string& path = {});
    bool loaded() const;
    const std::string& path() const;
    const std::string& error() const;

    // The font at this pixel size (em height), opened on first use; nullptr without a font.
    TTF_Font* font(int pixelSize, double now);
    // Closes sizes not asked for since now - maxAgeSeconds.
    void evictUnused(double now, double maxAgeSeconds = kKeepSeconds);
    int openSizes() const;

    // The file fontconfig chooses for a pattern such as "DejaVu Sans:bold"; empty if none.
    static std::string findSystemFont(const std::string& pattern = kDefaultPattern);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
