#pragma once

namespace eng {
class Engine;
}

// "StartUp" (build index 0): the initializer that signs in and 1.8 s later loads the main scene.
void buildStartUpScene(eng::Engine& engine);
