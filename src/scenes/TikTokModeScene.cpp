#include "src/scenes/TikTokModeScene.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "src/access/ColorMark.h"
#include "src/art/ArtPaths.h"
#include "src/characters/Character1.h"
#include "src/config/GameConfig.h"
#include "src/modes/LevelController1.h"
#include "src/rings/Ring.h"
#include "src/scenes/ModeSceneParts.h"

namespace {

// The hand's picture has its pivot at the centre of the view and its round tip 1.08 above it.
// A ring closes from scale 0.5 (inner edge 2.08) to 0.02 (inner edge 0.08), so its inner edge
// always passes the tip's outer side (1.17) on the way: at scale 0.28, some 1.8 s into the 2.08 s
// of its close at normal speed.
constexpr float kTipDistance = 1.08f;
constexpr float kTipColliderRadius = 0.09f;
// Counter-clockwise to start with, at the hand's own default speed.
constexpr eng::Vec3 kStartDirection{0, 0, 1};

}  // namespace

void buildTikTokModeScene(eng::Engine& e, const GameConfig& config) {
    scene_parts::EnsureCamera(e);

    const std::vector<eng::Color>& palette = config.DefaultPalette();
    const eng::Color handColor = palette.empty() ? eng::Color::white() : palette.front();

    auto& level = e.createObject("LevelController");
    auto& lc = level.addComponent<LevelController1>();

    auto& handObj = e.createObject("Character", &level);
    auto& handSprite = handObj.addComponent<eng::SpriteRenderer>(art::paths::kTikTokHand, handColor);
    handSprite.sortingOrder = scene_parts::kBallOrder;
    handObj.addComponent<eng::Collider2D>(eng::ColliderShape::circle(kTipColliderRadius, {0, kTipDistance}).setBody(true));
    // The hand's colour shape sits on its blade, halfway to the tip, pointing along it.
    ColorMark::Add(e, handObj, handSprite, {0, kTipDistance * 0.5f}, 0, scene_parts::kBallOrder);

    auto& hand = handObj.addComponent<Character1>();
    hand.spr = &handSprite;
    hand.levelController = &lc;
    hand.direction = kStartDirection;
    hand.UpdateColor(handColor);

    lc.character = &hand;
    lc.colorPaletteNew = palette;
    lc.ringTemplate_4 = &scene_parts::ClassicRingTemplate(e, 4);
    lc.ringTemplate_5 = &scene_parts::ClassicRingTemplate(e, 5);
    lc.ringTemplate_6 = &scene_parts::ClassicRingTemplate(e, 6);
    lc.ringTemplate_rainbow = &scene_parts::ClassicRainbowTemplate(e, config);
}
