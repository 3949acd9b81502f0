#pragma once
#include <string>

namespace eng {

struct WindowOptions {
    int width = 540;  // window units; the canvas is 640 by 960, so this is portrait
    int height = 810;
    bool fullscreen = false;  // desktop fullscreen; F11 toggles it
    bool vsync = true;
    std::string fontPath;  // empty: the default face from fontconfig
    std::string title = "Twirqs";
};

}  // namespace eng
