#include "engine/backend/FontLibrary.h"

#include <SDL.h>

#include <cstdio>
#include <mutex>
#include <vector>

#include "engine/backend/TextLibrary.h"

namespace eng {

namespace {
// Font objects may be opened on other threads too (a picture drawn away from the frame). The text
// library keeps one font engine for the process: starting, stopping it and opening or closing a
// font go one at a time; drawing with fonts already open needs no lock.
std::mutex& libraryMutex() {
    static std::mutex m;
    return m;
}
}  // namespace

struct FontLibrary::Impl {
    const TextLibrary* ttf = nullptr;  // set once the library has started
    bool ttfReady = false;
    std::string path;
    std::string error;
    std::vector<uint8_t> data;  // the font object reads from this; it outlives it
    // One font object for every size: each object of its own would hold its own copy of the
    // face's tables and its own glyph cache.
    TTF_Font* font = nullptr;
    int pixelSize = 0;
    double lastUsed = 0;

    void closeAll() {
        std::lock_guard lock(libraryMutex());
        if (font) ttf->closeFont(font);
        font = nullptr;
        pixelSize = 0;
    }
};

FontLibrary::FontLibrary() : impl_(std::make_unique<Impl>()) {
    const TextLibrary* ttf = TextLibrary::get();
    if (!ttf) {
        impl_->error = "no text library: " + TextLibrary::error();
        return;
    }
    std::lock_guard lock(libraryMutex());
    impl_->ttf = ttf;
    impl_->ttfReady = ttf->init() == 0;
    if (!impl_->ttfReady) impl_->error = std::string("TTF_Init: ") + SDL_GetError();
}

FontLibrary::~FontLibrary() {
    impl_->closeAll();
    std::lock_guard lock(libraryMutex());
    if (impl_->ttfReady) impl_->ttf->quit();
}

std::string FontLibrary::findSystemFont(const std::string& pattern) {
    // Starting fontconfig reads its whole configuration: the answer is kept for the process.
    static std::mutex askedMutex;
    static std::string askedPattern, askedAnswer;
    static bool asked = false;
    std::lock_guard lock(askedMutex);
    if (asked && askedPattern == pattern) return askedAnswer;
    std::string found;
    const TextLibrary* fc = TextLibrary::get();
    if (!fc) return found;
    FcConfig* config = fc->fcInitLoadConfigAndFonts();
    if (!config) return found;
    if (FcPattern* pat = fc->fcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()))) {
        fc->fcConfigSubstitute(config, pat, FcMatchPattern);
        fc->fcDefaultSubstitute(pat);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = fc->fcFontMatch(config, pat, &result)) {
            FcChar8* file = nullptr;
            if (fc->fcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
                found = reinterpret_cast<const char*>(file);
            fc->fcPatternDestroy(match);
        }
        fc->fcPatternDestroy(pat);
    }
    fc->fcConfigDestroy(config);
    asked = true;
    askedPattern = pattern;
    askedAnswer = found;
    return found;
}

bool FontLibrary::load(const std::string& path) {
    Impl& m = *impl_;
    m.closeAll();
    m.data.clear();
    m.path.clear();
    if (!m.ttfReady) return false;
    std::string file = path.empty() ? findSystemFont() : path;
    if (file.empty()) {
        m.error = std::string("no font matches \"") + kDefaultPattern + "\"";
        return false;
    }
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) {
        m.error = "cannot open font " + file;
        return false;
    }
    // Read to the byte: a buffer grown as it reads would hold a third more than the file.
    std::vector<uint8_t> bytes;
    if (std::fseek(f, 0, SEEK_END) == 0) {
        long size = std::ftell(f);
        if (size > 0) bytes.reserve(size_t(size));
        std::rewind(f);
    }
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
    std::fclose(f);
    bytes.shrink_to_fit();
    // Opening one size proves the file is a font before we rely on it.
    {
        std::lock_guard lock(libraryMutex());
        TTF_Font* probe = bytes.empty() ? nullptr : m.ttf->openFontRW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1, 16);
        if (!probe) {
            m.error = "not a usable font: " + file;
            return false;
        }
        m.ttf->closeFont(probe);
    }
    m.data = std::move(bytes);
    m.path = file;
    m.error.clear();
    return true;
}

bool FontLibrary::loaded() const { return !impl_->data.empty(); }
const std::string& FontLibrary::path() const { return impl_->path; }
const std::string& FontLibrary::error() const { return impl_->error; }
int FontLibrary::openSizes() const { return impl_->font ? 1 : 0; }

TTF_Font* FontLibrary::font(int pixelSize, double now) {
    Impl& m = *impl_;
    if (m.data.empty() || pixelSize <= 0) return nullptr;
    if (!m.font) {
        {
            std::lock_guard lock(libraryMutex());
            m.font = m.ttf->openFontRW(SDL_RWFromConstMem(m.data.data(), int(m.data.size())), 1, pixelSize);
        }
        if (!m.font) return nullptr;
        m.ttf->setFontHinting(m.font, TTF_HINTING_LIGHT);
        m.pixelSize = pixelSize;
    } else if (pixelSize != m.pixelSize) {
        if (m.ttf->setFontSize(m.font, pixelSize) != 0) return nullptr;
        m.pixelSize = pixelSize;
    }
    m.lastUsed = now;
    return m.font;
}

void FontLibrary::evictUnused(double now, double maxAgeSeconds) {
    Impl& m = *impl_;
    // With a limit of 10 and a last use at 5, the font is still open at 15 and closes just after.
    // The next font() call reopens it without touching the file.
    if (m.font && now - m.lastUsed > maxAgeSeconds) m.closeAll();
}

}  // namespace eng
