#pragma once
#include <string>
#include <vector>

#include "engine/render/SpriteLibrary.h"

namespace art {

// The characters drawn white and light grey so that the renderer's tint gives them the ball's
// colour; darker greys (eyes, windows) stay darker shades of it. Each fits a unit box around
// the origin and faces +y, so mirroring the y scale turns it to face the other way.
const std::vector<std::string>& characterArtNames();
void addCharacterArt(eng::SpriteLibrary& lib);

// The tik-tok hand (pivot at the origin, pointing +y), the death burst, the shield ring and
// the plain trail dot.
void addCharacterExtras(eng::SpriteLibrary& lib);

}  // namespace art
