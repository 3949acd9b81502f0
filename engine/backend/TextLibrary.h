#pragma once
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <string>

namespace eng {

// The text library (SDL_ttf) and fontconfig, loaded when first asked for rather than with the
// game: with FreeType, HarfBuzz and what they bring they are a dozen libraries, and the window
// reads its font on a thread while the display starts, so they load there instead of before
// main. Loaded once, kept for the process, in a scope of their own (their symbols do not join
// the ones every later library is linked against).
struct TextLibrary {
    decltype(&::TTF_Init) init;
    decltype(&::TTF_Quit) quit;
    decltype(&::TTF_OpenFontRW) openFontRW;
    decltype(&::TTF_CloseFont) closeFont;
    decltype(&::TTF_SetFontHinting) setFontHinting;
    decltype(&::TTF_SetFontSize) setFontSize;
    decltype(&::TTF_SetFontOutline) setFontOutline;
    decltype(&::TTF_SetFontWrappedAlign) setFontWrappedAlign;
    decltype(&::TTF_RenderUTF8_Blended_Wrapped) renderUtf8BlendedWrapped;

    decltype(&::FcInitLoadConfigAndFonts) fcInitLoadConfigAndFonts;
    decltype(&::FcNameParse) fcNameParse;
    decltype(&::FcConfigSubstitute) fcConfigSubstitute;
    decltype(&::FcDefaultSubstitute) fcDefaultSubstitute;
    decltype(&::FcFontMatch) fcFontMatch;
    decltype(&::FcPatternGetString) fcPatternGetString;
    decltype(&::FcPatternDestroy) fcPatternDestroy;
    decltype(&::FcConfigDestroy) fcConfigDestroy;

    // The libraries' functions; nullptr when they cannot be loaded (error() says why), and texts
    // are then not drawn. Safe from any thread.
    static const TextLibrary* get();
    static const std::string& error();
};

}  // namespace eng
