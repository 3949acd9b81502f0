#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

// A theme's name and palette; entry 0 is the ball's colour under this theme.
struct ColorThemes {
    std::string Name;
    std::vector<eng::Color> colorPalette;
};
