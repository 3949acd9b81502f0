/*
 * Builds a classic level in the order its references need: camera, controller, ball, then ring
 * templates. The ball receives the controller when it is made, and the controller is pointed back
 * at the ball afterwards.
 */
#include "src/scenes/ClassicModeScene.h"

#include "engine/core/Engine.h"
#include "src/characters/Character0.h"
#include "src/config/GameConfig.h"
#include "src/game/GameController.h"
#include "src/modes/LevelController0.h"
#include "src/scenes/ClassicBall.h"
#include "src/scenes/ModeSceneParts.h"

void buildClassicModeScene(eng::Engine& e, const GameConfig& config) {
    // The main scene brings the camera; a mode scene built on its own brings one so it can be seen.
    scene_parts::EnsureCamera(e);

    const std::vector<eng::Color>& palette = config.DefaultPalette();
    // An empty palette has no front element to read, so the ball falls back to white.
    const eng::Color ballColor = palette.empty() ? eng::Color::white() : palette.front();

    auto& level = e.createObject("LevelController");
    auto& lc = level.addComponent<LevelController0>();
    auto& ball = scene_parts::AddClassicBall<Character0>(e, level, ballColor, lc, GameController::CHARACTER_SPEED);
    // AddClassicBall colours the sprites only; the ball's own colour field is set here so both
    // start equal.
    ball.currentColor = ballColor;

    lc.character = &ball;
    lc._character0 = &ball;
    lc.colorPaletteNew = palette;
    lc.ringTemplate_4 = &scene_parts::ClassicRingTemplate(e, 4);
    lc.ringTemplate_5 = &scene_parts::ClassicRingTemplate(e, 5);
    lc.ringTemplate_6 = &scene_parts::ClassicRingTemplate(e, 6);
    lc.ringTemplate_rainbow = &scene_parts::ClassicRainbowTemplate(e, config);
}
