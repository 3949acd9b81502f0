// A mode the game does not ship, added the way a new mode is added: one catalogue row, one mode
// controller of differences over RingModeOf and one scene builder. The game then offers it, loads
// it, binds it and plays it with nothing else changed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/platform/ScriptedNetwork.h"
#include "engine/platform/Services.h"
#include "engine/prefs/PrefStore.h"
#include "src/autoplay/AutoPlayer.h"
#include "src/characters/Character0.h"
#include "src/config/GameConfig.h"
#include "src/game/GameController.h"
#include "src/modes/RingModeOf.inl"
#include "src/play/ModeCatalog.h"
#include "src/player/PlayerData.h"
#include "src/rings/Ring.h"
#include "src/scenes/ClassicBall.h"
#include "src/scenes/ModeSceneParts.h"
#include "src/scenes/SceneCatalog.h"
#include "src/themes/DayNightController.h"

namespace sixth_mode {

// The one class: classic rings on a repeating spawn, where a matched ring scores double.
class LevelController5 : public RingModeOf<LevelController5, Ring, Character0> {
public:
    eng::ObjectRef ringTemplate_4, ringTemplate_5, ringTemplate_6;
    std::vector<eng::Color> colorPaletteNew;
    static constexpr bool kManualScale = true;

    const char* typeName() const override { return "LevelController5"; }
    const eng::CallTable* calls() const override {
        static const eng::CallTable table({eng::call<&LevelController5::SpawnRing>("SpawnRing")}, &LevelBase::BaseCalls());
        return &table;
    }
    void onCloned(const eng::CloneMap& m) override {
        Core::onCloned(m);
        ringTemplate_4.remap(m);
        ringTemplate_5.remap(m);
        ringTemplate_6.remap(m);
    }
    void GameStart() override {
        gameEnd = false;
        invokeRepeating("SpawnRing", 0, 1.6f);
    }
    void SpawnRing() {
        if (!SpawnSpecialRing()) SpawnNormalRing();
    }
    const eng::ObjectRef& TemplateFor(int colors) const {
        return ringlist::ForColors(colors, ringTemplate_4, ringTemplate_5, ringTemplate_6);
    }
    std::vector<eng::Color>& Palette() { return colorPaletteNew; }
    const std::vector<eng::Color>& Palette() const { return colorPaletteNew; }

private:
    friend Core;
    void OnMatch(eng::Color color) {
        UpdateScore(2 * scoreMultiplier, color);
        RemoveRing();
    }
};

}  // namespace sixth_mode

using sixth_mode::LevelController5;
template class RingModeOf<LevelController5, Ring, Character0>;

namespace {

// The one scene: the classic field.
void buildDoubleModeScene(eng::Engine& e, const GameConfig& config) {
    scene_parts::EnsureCamera(e);
    const std::vector<eng::Color>& palette = config.DefaultPalette();
    const eng::Color ballColor = palette.empty() ? eng::Color::white() : palette.front();
    auto& level = e.createObject("LevelController");
    auto& lc = level.addComponent<LevelController5>();
    auto& ball = scene_parts::AddClassicBall<Character0>(e, level, ballColor, lc, GameController::CHARACTER_SPEED);
    ball.currentColor = ballColor;
    lc.character = &ball;
    lc.colorPaletteNew = palette;
    lc.ringTemplate_4 = &scene_parts::ClassicRingTemplate(e, 4);
    lc.ringTemplate_5 = &scene_parts::ClassicRingTemplate(e, 5);
    lc.ringTemplate_6 = &scene_parts::ClassicRingTemplate(e, 6);
    lc.ringTemplate_rainbow = &scene_parts::ClassicRainbowTemplate(e, config);
}

// The one row.
const ModeRow kDoubleMode{.title = "DOUBLE",
                          .recordName = "double",
                          .offered = true,
                          .menuCentre = MenuCentre::character,
                          .bind = [](eng::GameObject& o) -> LevelBase* { return o.getComponent<LevelController5>(); },
                          .build = buildDoubleModeScene,
                          .bestKey = "highScoreDouble",
                          .board = -1};

struct SixthMode : ::testing::Test {
    eng::Engine engine;
    GameConfig config = GameConfig::Defaults();
    int mode = -1;

    void SetUp() override {
        eng::log().clear();
        mode = ModeCatalog::Add(kDoubleMode);
        engine.prefs().setInt("keyIsFirstTimeLaunch", 1);
        engine.services().standIns().network->setReachable(false);
        SceneCatalog::Register(engine, config);
        engine.scenes().load(1, eng::LoadMode::Single);
        frames(4);
        if (DayNightController::_instance) DayNightController::_instance->IsLerping = false;
    }
    void TearDown() override { ModeCatalog::RemoveAdded(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame({});
    }
    GameController& gc() { return *GameController::_instance; }
    LevelBase& lc() { return *gc().levelController.get(); }
};

TEST_F(SixthMode, IsOfferedLoadedBoundAndPlayed) {
    EXPECT_EQ(mode, 5);
    // The modes panel offers it under the game's own four.
    ASSERT_NE(engine.findAny("LoadGameMode_5"), nullptr);

    gc().LoadGameMode(mode);
    frames(3);
    ASSERT_TRUE(gc().levelController);
    EXPECT_STREQ(lc().typeName(), "LevelController5");
    EXPECT_EQ(engine.scenes().loadedNames(), (std::vector<std::string>{"MainScene", ModeCatalog::SceneName(mode)}));

    gc().GameStart();
    frames(3);
    ASSERT_FALSE(lc().GetRings().empty());
    // A piece in the ball's colour scores the mode's double; the built-in player, which has no
    // decider for the mode, leaves it alone.
    CharBase* ball = lc().GetCharacter();
    ASSERT_NE(ball, nullptr);
    RingPiece* match = nullptr;
    for (RingPiece* p : lc().GetRings().front()->GetPieces())
        if (p->color == ball->GetContactColor()) match = p;
    ASSERT_NE(match, nullptr);
    EXPECT_FALSE(AutoPlayer::Shared().wantsTap(engine));
    const int before = PlayerData::instance->currentScore;
    lc().CharCollision(*match, ball->GetContactColor());
    EXPECT_EQ(PlayerData::instance->currentScore, before + 2);

    // A wrong colour ends the run as in every mode: the game over comes without a network.
    frames(120);
    ASSERT_FALSE(lc().GetRings().empty());
    RingPiece* wrong = lc().GetRings().front()->GetPieces().front();
    lc().CharCollision(*wrong, eng::Color{0.1f, 0.2f, 0.3f, 1});
    EXPECT_TRUE(lc().gameEnd);
    EXPECT_TRUE(gc().isInvoking("GameEnd"));
    // Its best is kept under its row's key.
    frames(600);
    EXPECT_EQ(engine.prefs().getInt("highScoreDoubleFalse", 0), PlayerData::instance->highScore);
    EXPECT_GE(PlayerData::instance->highScore, 2);
}

}  // namespace
