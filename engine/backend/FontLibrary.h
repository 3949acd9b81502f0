#pragma once
#include <memory>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace eng {

// The game's one typeface, read once into memory, with one font object set to the pixel size
// asked for. Without a font file texts simply are not drawn.
class FontLibrary {
public:
    static constexpr const char* kDefaultPattern = "DejaVu Sans:bold";
    static constexpr double kKeepSeconds = 10;  // the font object unused this long is closed

    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Reads the font file at path, or the default face found through fontconfig when empty.
    bool load(const std::string& path = {});
    bool loaded() const;
    const std::string& path() const;
    const std::string& error() const;

    // The font set to this pixel size (em height), opened on first use; nullptr without a font.
    // It stays at that size until the next call asks for another.
    TTF_Font* font(int pixelSize, double now);
    // Closes the font object when it has not been asked for since now - maxAgeSeconds.
    void evictUnused(double now, double maxAgeSeconds = kKeepSeconds);
    int openSizes() const;  // font objects open: 0 or 1

    // The file fontconfig chooses for a pattern such as "DejaVu Sans:bold"; empty if none.
    static std::string findSystemFont(const std::string& pattern = kDefaultPattern);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
