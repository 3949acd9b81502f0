#pragma once
#include "engine/render/SpriteLibrary.h"
#include "engine/render/VectorShape.h"

namespace art {

// Full-view backgrounds of 640 by 960 canvas units around the origin: soft gradients from
// coloured vertices and a few large still shapes (nothing moves or flashes). Full colour.
eng::VectorShape makeDayBackground();
eng::VectorShape makeNightBackground();
// "Backgrounds/Day" and "Backgrounds/Night".
void addBackgroundArt(eng::SpriteLibrary& lib);

}  // namespace art
