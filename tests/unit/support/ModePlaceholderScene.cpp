/*
 * Builds the same single bare object whatever mode is passed.
 */
#include "tests/unit/support/ModePlaceholderScene.h"

#include "engine/core/Engine.h"

void buildModePlaceholderScene(eng::Engine& engine, int /*mode*/) { engine.createObject("LevelController"); }
