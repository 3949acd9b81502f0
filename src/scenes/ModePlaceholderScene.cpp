/*
 * Builds the same single object, without components, whichever mode number is passed.
 */
#include "src/scenes/ModePlaceholderScene.h"

#include "engine/core/Engine.h"

void buildModePlaceholderScene(eng::Engine& engine, int /*mode*/) {
    engine.createObject("LevelController");
}
