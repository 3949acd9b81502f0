/*
 * Fills one SpriteLibrary by calling the registration function of each art group in turn, and
 * hands on the character name list.
 */
#include "src/art/GameArt.h"

#include "src/art/BackgroundArt.h"
#include "src/art/CharacterArt.h"
#include "src/art/ColorShapeArt.h"
#include "src/art/EscapeShapeArt.h"
#include "src/art/IconArt.h"
#include "src/art/LogoArt.h"
#include "src/art/RingArt.h"
#include "src/art/UiArt.h"

namespace art {

void registerGameArt(eng::SpriteLibrary& lib) {
    addCharacterArt(lib);
    addCharacterExtras(lib);
    addRingArt(lib);
    addColorShapeArt(lib);
    addEscapeShapeArt(lib);
    addIconArt(lib);
    addUiArt(lib);
    addLogoArt(lib);
    addBackgroundArt(lib);
}

// Returns the same list by reference, without a copy.
const std::vector<std::string>& characterNames() { return characterArtNames(); }

}  // namespace art
