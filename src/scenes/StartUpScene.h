#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace eng {
class Engine;
}

// "StartUp" (build index 0): the initializer that signs in and 1.8 s later loads the main scene,
// the social SDK's start, and the look that fills those 1.8 s (a ring in the palette's colours).
void buildStartUpScene(eng::Engine& engine, const std::vector<eng::Color>& palette = {});
