/*
 * Loads the text and font-matching libraries at run time and hands out their functions as one
 * table. The first call to get() or error() does the loading, and later calls reuse the outcome,
 * success or failure. Callers get the whole table or null, never a partly filled one.
 */
#include "engine/backend/TextLibrary.h"

#include <dlfcn.h>

namespace eng {

namespace {

struct Loaded {
    TextLibrary functions{};
    bool ok = false;
    std::string error;
};

// Each function by its name; false (and why) at the first one missing.
template <typename F>
bool take(void* library, const char* name, F& out, std::string& error) {
    out = reinterpret_cast<F>(dlsym(library, name));
    if (!out) error = std::string("no ") + name + " in the text library";
    return out != nullptr;
}

void* open(const char* soname, std::string& error) {
    void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        // dlerror() may return null, and a std::string must not be built from that, hence the
        // fallback text.
        const char* why = dlerror();
        error = why ? why : std::string("cannot load ") + soname;
    }
    return library;
}

const Loaded& loaded() {
    // A function-local static is initialised once even when threads race to it. The library
    // handles are not closed, so the function pointers stay valid.
    static const Loaded l = [] {
        Loaded r;
        void* ttf = open(TWIRQS_SDL_TTF_LIBRARY, r.error);
        void* fc = ttf ? open(TWIRQS_FONTCONFIG_LIBRARY, r.error) : nullptr;
        if (!ttf || !fc) return r;
        TextLibrary& f = r.functions;
        std::string& e = r.error;
        // The chain stops at the first missing name, so the error names that function and ok stays
        // false.
        r.ok = take(ttf, "TTF_Init", f.init, e) && take(ttf, "TTF_Quit", f.quit, e) &&
               take(ttf, "TTF_OpenFontRW", f.openFontRW, e) && take(ttf, "TTF_CloseFont", f.closeFont, e) &&
               take(ttf, "TTF_SetFontHinting", f.setFontHinting, e) && take(ttf, "TTF_SetFontSize", f.setFontSize, e) &&
               take(ttf, "TTF_SetFontOutline", f.setFontOutline, e) &&
               take(ttf, "TTF_SetFontWrappedAlign", f.setFontWrappedAlign, e) &&
               take(ttf, "TTF_RenderUTF8_Blended_Wrapped", f.renderUtf8BlendedWrapped, e) &&
               take(fc, "FcInitLoadConfigAndFonts", f.fcInitLoadConfigAndFonts, e) && take(fc, "FcNameParse", f.fcNameParse, e) &&
               take(fc, "FcConfigSubstitute", f.fcConfigSubstitute, e) &&
               take(fc, "FcDefaultSubstitute", f.fcDefaultSubstitute, e) && take(fc, "FcFontMatch", f.fcFontMatch, e) &&
               take(fc, "FcPatternGetString", f.fcPatternGetString, e) && take(fc, "FcPatternDestroy", f.fcPatternDestroy, e) &&
               take(fc, "FcConfigDestroy", f.fcConfigDestroy, e);
        return r;
    }();
    return l;
}

}  // namespace

const TextLibrary* TextLibrary::get() {
    const Loaded& l = loaded();
    return l.ok ? &l.functions : nullptr;
}

const std::string& TextLibrary::error() { return loaded().error; }

}  // namespace eng
