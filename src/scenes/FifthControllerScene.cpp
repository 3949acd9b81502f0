/*
 * Sets up a level for LevelController4 from the shared classic parts: the ball is created with a
 * reference to the controller, then the controller gets the ball, the palette and four ring
 * templates.
 */
#include "src/scenes/FifthControllerScene.h"

#include "engine/core/Engine.h"
#include "src/characters/Character4.h"
#include "src/config/GameConfig.h"
#include "src/game/GameController.h"
#include "src/modes/LevelController4.h"
#include "src/scenes/ClassicBall.h"
#include "src/scenes/ModeSceneParts.h"

// The classic play field: the same orbit, ball and rings.
void buildFifthControllerScene(eng::Engine& e, const GameConfig& config) {
    scene_parts::EnsureCamera(e);
    const std::vector<eng::Color>& palette = config.DefaultPalette();
    // Guards against calling front() on an empty palette; the ball is then white.
    const eng::Color ballColor = palette.empty() ? eng::Color::white() : palette.front();

    auto& level = e.createObject("LevelController");
    auto& lc = level.addComponent<LevelController4>();
    auto& ball = scene_parts::AddClassicBall<Character4>(e, level, ballColor, lc, GameController::CHARACTER_SPEED);
    // The helper passes the colour to the sprites, not to this field, so it is stored separately.
    ball.color = ballColor;

    lc.character = &ball;
    lc.colorPalette = palette;
    lc.ringTemplate_4 = &scene_parts::ClassicRingTemplate(e, 4);
    lc.ringTemplate_5 = &scene_parts::ClassicRingTemplate(e, 5);
    lc.ringTemplate_6 = &scene_parts::ClassicRingTemplate(e, 6);
    lc.ringTemplate_rainbow = &scene_parts::ClassicRainbowTemplate(e, config);
}
