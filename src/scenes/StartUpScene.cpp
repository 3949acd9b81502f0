#include "src/scenes/StartUpScene.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/art/ArtPaths.h"
#include "src/player/StoredKeys.h"
#include "src/startup/Initializer.h"
#include "src/startup/My_Social_Initializer.h"
#include "src/startup/StartUpLook.h"
#include "src/themes/NightLook.h"

namespace {
constexpr int kPieces = 6;
constexpr float kRingScale = 0.42f;
constexpr eng::Color kFallback[kPieces] = {{0.94f, 0.33f, 0.31f, 1}, {0.26f, 0.65f, 0.96f, 1}, {0.40f, 0.73f, 0.42f, 1},
                                           {1.00f, 0.79f, 0.16f, 1}, {0.67f, 0.28f, 0.74f, 1}, {1.00f, 0.44f, 0.26f, 1}};
}  // namespace

void buildStartUpScene(eng::Engine& engine, const std::vector<eng::Color>& palette) {
    auto& o = engine.createObject("Initializer");
    o.addComponent<Initializer>();
    o.addComponent<My_Social_Initializer>();

    // The stored look's background (a player who left at night is not met by a light screen before
    // the dark menu), the ring a little above the centre, the name below it.
    const bool night = StoredKeys::ReadInt(StoredKeys::isNightMode) != 0;
    auto& cam = engine.createObject("Main Camera");
    cam.transform.localPosition = {0, 0, -10};
    cam.addComponent<eng::Camera>().backgroundColor = night ? NightLook::kNightBackground : NightLook::kDayBackground;

    auto& ring = engine.createObject("StartUpRing");
    ring.transform.localPosition = {0, 0.6f, 0};
    ring.transform.localScale = {kRingScale, kRingScale, 1};
    auto& look = ring.addComponent<StartUpLook>();
    for (int k = 1; k <= kPieces; ++k) {
        auto& piece = engine.createObject("Piece_" + std::to_string(k), &ring);
        const eng::Color c = size_t(k - 1) < palette.size() ? palette[size_t(k - 1)] : kFallback[k - 1];
        look.pieces.push_back(&piece.addComponent<eng::SpriteRenderer>(art::paths::ringPiece(kPieces, k), c));
    }

    auto& canvas = engine.createObject("Canvas");
    canvas.addComponent<eng::RectTransform>();
    canvas.addComponent<eng::Canvas>();
    auto& title = engine.createObject("Title", &canvas);
    auto& rect = title.addComponent<eng::RectTransform>();
    rect.sizeDelta = {500, 140};
    rect.anchoredPosition = {0, -250};
    // Wide, the world is drawn smaller: the name keeps its place and size against the ring.
    rect.placeWide({0.5f, 0.5f - 250.0f / 960}, {0, 0}, true, 1, true);
    constexpr eng::Color kTitleInk{0.35f, 0.35f, 0.35f, 1};
    auto& text = title.addComponent<eng::Text>("TWIRQS", 96, night ? NightLook::InkOr(kTitleInk) : kTitleInk);
    text.raycastTarget = false;
    look.title = &text;
}
