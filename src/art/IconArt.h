#pragma once
#include <string_view>

#include "engine/render/SpriteLibrary.h"
#include "engine/render/VectorShape.h"

namespace art {

// Icons sit in a unit box around the origin (size {1, 1}) for a widget to fit. They are white
// glyphs with light-grey details, so the widget's colour is the icon's colour; the coin alone
// is drawn in its gold (give it a white colour).
eng::VectorShape makeIcon(std::string_view name);
// Every name of paths::iconNames() under "Icons/".
void addIconArt(eng::SpriteLibrary& lib);

}  // namespace art
