#pragma once

namespace eng {
class Engine;
}

// The scene of a mode whose controller does not exist yet: an empty "LevelController" object,
// so binding finds nothing and a message to it logs the missing receiver.
void buildModePlaceholderScene(eng::Engine& engine, int mode);
