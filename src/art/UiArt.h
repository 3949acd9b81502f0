#pragma once
#include "engine/render/SpriteLibrary.h"

namespace art {

// Panels, buttons, rings and the other interface pictures under "UI/" (paths::uiNames()).
// Panel sizes are in canvas units; the round pieces fit a unit box.
void addUiArt(eng::SpriteLibrary& lib);

}  // namespace art
