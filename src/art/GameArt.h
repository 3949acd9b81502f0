#pragma once
#include <string>
#include <vector>

#include "engine/render/SpriteLibrary.h"

namespace art {

// Adds every picture of the game to the library (README.md in this folder lists the paths).
void registerGameArt(eng::SpriteLibrary& lib);

// The characters in carousel order; the first is the arrow of the tutorial. Each is at
// paths::character(name), "CharSprites/Chars_General/<name>".
const std::vector<std::string>& characterNames();

}  // namespace art
