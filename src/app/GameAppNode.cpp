// The node build's ways to run (the cross-build test): headless only, as the desktop binary's
// --headless. It takes the place of GameAppDesktop.cpp there; GameApp.cpp has runHeadless.
#include "src/app/GameApp.h"

#include <cstdio>
#include <string>

namespace twq {

int GameApp::runWindow(const WindowStep&) {
    std::fprintf(stderr, "cannot open a window: the node build runs headless only (--headless)\n");
    return 1;
}

int GameApp::runScreenshot(const std::string& path, double) {
    std::fprintf(stderr, "cannot write %s: no drawing in the node build\n", path.c_str());
    return 1;
}

bool GameApp::stepAndShoot(eng::FrameInput in, const std::string& path, std::string& error) {
    step(in);
    error = "cannot write " + path + ": no drawing in the node build";
    return false;
}

}  // namespace twq
