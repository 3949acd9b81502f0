#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/FrameInput.h"
#include "engine/log/Log.h"
#include "engine/platform/ScriptedNetwork.h"
#include "engine/platform/Services.h"
#include "engine/prefs/PrefStore.h"
#include "src/autoplay/AutoPlayer.h"
#include "src/characters/Character1.h"
#include "src/characters/Character2.h"
#include "src/config/GameConfig.h"
#include "src/game/GameController.h"
#include "src/modes/LevelController0.h"
#include "src/modes/LevelController1.h"
#include "src/modes/LevelController2.h"
#include "src/play/ModeCatalog.h"
#include "src/player/PlayerData.h"
#include "src/rings/Ring.h"
#include "src/rings/Ring2.h"
#include "src/scenes/SceneCatalog.h"
#include "src/themes/DayNightController.h"

namespace {

const eng::Color kOff{0.1f, 0.2f, 0.3f, 1};

// The whole game's scenes as the app registers them, booted into the main menu of mode 0.
struct RingModes : ::testing::Test {
    eng::Engine engine;
    GameConfig config = GameConfig::Defaults();

    void SetUp() override {
        eng::log().clear();
        engine.prefs().setInt("keyIsFirstTimeLaunch", 1);
        SceneCatalog::Register(engine, config);
        // The modes' rule cards were seen; their own tests show them.
        for (const char* seen : {"RuleCardSeen_tiktok", "RuleCardSeen_inverse", "RuleCardSeen_escape"})
            engine.prefs().setInt(seen, 1);
        engine.scenes().load(1, eng::LoadMode::Single);
        frames(4);
        if (DayNightController::_instance) DayNightController::_instance->IsLerping = false;
    }
    void frames(int n, eng::FrameInput in = {}) {
        for (int i = 0; i < n; ++i) engine.frame(in);
    }
    void tap() {
        eng::FrameInput down;
        down.pointerDown = down.pointerHeld = true;
        engine.frame(down);
        eng::FrameInput up;
        up.pointerUp = true;
        engine.frame(up);
    }
    void seconds(double s) { frames(int(s * 60 + 0.5)); }
    GameController& gc() { return *GameController::_instance; }
    PlayerData& pd() { return *PlayerData::instance; }
    eng::ScriptedNetwork& network() { return *engine.services().standIns().network; }
    void load(int mode) {
        gc().LoadGameMode(mode);
        frames(3);
        ASSERT_TRUE(gc().levelController) << mode;
    }
    LevelBase& lc() { return *gc().levelController.get(); }
    LevelController1& tikTok() { return *engine.find("LevelController")->getComponent<LevelController1>(); }
    LevelController2& inverse() { return *engine.find("LevelController")->getComponent<LevelController2>(); }
    // The pieces of the newest ring in play.
    std::vector<RingPiece*> lastRingPieces() {
        auto rings = lc().GetRings();
        return rings.empty() ? std::vector<RingPiece*>{} : rings.back()->GetPieces();
    }
};

TEST_F(RingModes, TheCatalogueBindsEachModesController) {
    struct Case {
        int mode;
        const char* controller;
        bool playable;
    } cases[] = {{0, "LevelController0", true},
                 {1, "LevelController1", true},
                 {2, "LevelController2", true},
                 {3, "LevelController3", true},
                 // Mode 4's scene is a classic one, and the mode panel does not offer it.
                 {4, "LevelController0", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        load(c.mode);
        EXPECT_STREQ(lc().typeName(), c.controller);
        EXPECT_EQ(ModeCatalog::Playable(c.mode), c.playable);
        // Exactly one mode scene is in besides the main scene.
        EXPECT_EQ(engine.scenes().loadedNames(), (std::vector<std::string>{"MainScene", ModeCatalog::SceneName(c.mode)}));
    }
    EXPECT_EQ(ModeCatalog::ControllerOn(*engine.find("LevelController"), 7), nullptr);
    EXPECT_EQ(ModeCatalog::ControllerOn(*engine.find("LevelController"), -1), nullptr);
}

// Mended: a second switch while the first one's scene still loads used to leave both mode scenes
// in play, the first one never unloaded.
TEST_F(RingModes, SwitchingAgainWhileLoadingLeavesOneModeInPlay) {
    gc().LoadGameMode(1);
    gc().LoadGameMode(2);
    frames(3);
    EXPECT_EQ(engine.scenes().loadedNames(), (std::vector<std::string>{"MainScene", "GameMode_2_Scene"}));
    ASSERT_TRUE(gc().levelController);
    EXPECT_STREQ(lc().typeName(), "LevelController2");
    int levelObjects = 0;
    engine.forEachObject([&](eng::GameObject& o) { levelObjects += o.name == "LevelController"; });
    EXPECT_EQ(levelObjects, 1);
}

// Mended in both modes: a second fatal contact after a death is not resolved again.
TEST_F(RingModes, OneDeathPerRunInEveryMode) {
    network().setReachable(false);
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        load(mode);
        gc().GameStart();
        frames(3);
        ASSERT_FALSE(lc().GetRings().empty());
        RingPiece* first = lc().GetRings().front()->GetPieces().front();
        lc().CharCollision(*first, kOff);
        ASSERT_TRUE(lc().gameEnd);
        EXPECT_TRUE(gc().isInvoking("GameEnd"));
        gc().cancelInvoke();
        // Another ring, made by name, is touched fatally too: nothing is resolved.
        ASSERT_TRUE(lc().callByName("SpawnRing"));
        RingPiece* second = lastRingPieces().front();
        lc().CharCollision(*second, kOff);
        EXPECT_FALSE(second->collided);
        EXPECT_FALSE(gc().isInvoking("GameEnd"));
        gc().GameEnd();
        gc().ResetToMainMenu();
        seconds(1.5);
    }
}

// Mended: an empty published palette keeps the one in use; a full one replaces it.
TEST_F(RingModes, AnEmptyPublishedPaletteKeepsThePaletteInUse) {
    const eng::Color A{1, 0, 0, 1}, B{0, 1, 0, 1}, C{0, 0, 1, 1};
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        load(mode);
        const std::vector<eng::Color> before = lc().GetPalette();
        ASSERT_FALSE(before.empty());
        gc().SelectedColorPallete.clear();
        engine.sendMessage(&lc().gameObject(), "ChangeBallColor");
        EXPECT_EQ(lc().GetPalette(), before);
        gc().SelectedColorPallete = {C, B, A};
        engine.sendMessage(&lc().gameObject(), "ChangeBallColor");
        EXPECT_EQ(lc().GetPalette(), (std::vector<eng::Color>{C, B, A}));
    }
}

// Mended: the inverse controller has a colour count of its own, and a ring given no colours lays
// nothing rather than dividing by zero.
TEST_F(RingModes, NoColoursLayNothing) {
    load(2);
    EXPECT_EQ(inverse().maxColorsInRing, 3);
    auto* ring2 = engine.instantiate(*inverse().RingTemplate_4.get())->getComponent<Ring2>();
    const eng::Color before = ring2->spr[0]->color;
    std::vector<eng::Color> none;
    ring2->Init(none);
    EXPECT_TRUE(ring2->ringColors.empty());
    EXPECT_EQ(ring2->spr[0]->color, before);
    EXPECT_EQ(ring2->direction, 1);
    load(1);
    auto* ring = engine.instantiate(*tikTok().ringTemplate_4.get())->getComponent<Ring>();
    ring->Init(none, 1, false);
    EXPECT_TRUE(ring->ringColors.empty());
}

// Mended: after a bonus or an obstacle ring in tik-tok the next ring comes, whether the hand met
// it or it shrank away.
TEST_F(RingModes, TikTokGoesOnAfterABonusOrObstacleRing) {
    const eng::Color A{1, 0, 0, 1};
    struct Case {
        const char* name;
        RingBase::Ring_Type type;
        int piece;  // -1: the ring is left to shrink away
        int points;
    } cases[] = {
        {"bonus, plain piece", RingBase::Ring_Type::bonusRing, 0, 1},
        {"bonus, rainbow slot", RingBase::Ring_Type::bonusRing, 4, 2},
        {"obstacle, the gap", RingBase::Ring_Type::obstacle, 4, 0},
        {"obstacle, shrunk away", RingBase::Ring_Type::obstacle, -1, 0},
    };
    load(1);
    tikTok().character->gameObject().getComponent<eng::Collider2D>()->setEnabled(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pd().currentScore = 0;
        tikTok().gameEnd = false;
        tikTok().SpawnWithBonusSlotColor(c.type, 5, A);
        ASSERT_EQ(tikTok().ringsList.size(), 1u);
        Ring* special = tikTok().FrontRing();
        if (c.piece >= 0) tikTok().CharCollision(*special->spr[size_t(c.piece)].get(), A);
        else seconds(5.5);
        ASSERT_EQ(tikTok().ringsList.size(), 1u);
        EXPECT_NE(tikTok().FrontRing(), special);
        EXPECT_EQ(tikTok().FrontRing()->ringType, RingBase::Ring_Type::normal);
        EXPECT_EQ(pd().currentScore, c.points);
        tikTok().Reset();
        frames(70);
    }
}

TEST_F(RingModes, TheHandSpinsInPlaceAndReversesOnATap) {
    struct Case {
        bool fast;
        float divider;
    } cases[] = {{false, 1.3f}, {true, 1.0f}};
    load(1);
    Character1& hand = *tikTok().character.get();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fast);
        gc().SpeedDivider = c.divider;
        const float step = -4.0f / c.divider;
        const float r0 = hand.transform().rotation();
        frames(10);
        EXPECT_NEAR(hand.transform().rotation() - r0, 10 * step * hand.direction.z, 1e-3);
        const float z = hand.direction.z;
        tap();
        EXPECT_EQ(hand.direction.z, -z);
        EXPECT_NEAR(hand.transform().position().x, 0, 1e-6);
        EXPECT_NEAR(hand.transform().position().y, 0, 1e-6);
        // Halted, it stands still and ignores taps.
        GameController::BALL_MOVING = false;
        const float held = hand.transform().rotation();
        tap();
        EXPECT_EQ(hand.transform().rotation(), held);
        EXPECT_EQ(hand.direction.z, -z);
        GameController::BALL_MOVING = true;
    }
    // No dead state: a death switches the hand off, a reset back on half a second later.
    hand.GameEnd();
    EXPECT_FALSE(hand.gameObject().activeSelf());
    hand.Reset(0.5f);
    seconds(0.4);
    EXPECT_FALSE(hand.gameObject().activeSelf());
    seconds(0.2);
    EXPECT_TRUE(hand.gameObject().activeSelf());
}

TEST_F(RingModes, InverseTapsTurnTheRingsNotTheBall) {
    load(2);
    LevelController2& lc2 = inverse();
    Character2& ball = *lc2.character.get();
    ball.circleCollider->setEnabled(false);
    gc().GameStart();
    frames(2);
    ASSERT_EQ(lc2.ringsList.size(), 1u);
    Ring2& ring = *lc2.FrontRing();
    EXPECT_EQ(ring.direction, 1);
    tap();
    EXPECT_EQ(ring.direction, -1);
    EXPECT_EQ(ball.direction.z, 1);
    // Halted: a tap flips nothing, now or later, and nothing turns.
    GameController::CAN_TAKE_INPUT = false;
    const float held = ring.transform().rotation();
    tap();
    frames(2);
    EXPECT_EQ(ring.direction, -1);
    EXPECT_EQ(ring.transform().rotation(), held);
    GameController::CAN_TAKE_INPUT = true;
    // After a death a tap still flips the greyed rings, but none of them turns.
    network().setReachable(false);
    lc2.CharCollision(*ring.spr[0].get(), kOff);
    ASSERT_TRUE(lc2.gameEnd);
    const float dead = ring.transform().rotation();
    tap();
    EXPECT_EQ(ring.direction, 1);
    EXPECT_EQ(ring.transform().rotation(), dead);
}

// An inverse ring nobody resolved goes once it has shrunk below 0.1, about 0.9 x 9.62 s after it
// came at normal speed, without score or death; the next one comes from the front.
TEST_F(RingModes, AnInverseRingThatShrankAwayGoesQuietly) {
    load(2);
    LevelController2& lc2 = inverse();
    lc2.character->circleCollider->setEnabled(false);
    gc().GameStart();
    frames(2);
    Ring2* first = lc2.FrontRing();
    ASSERT_NE(first, nullptr);
    seconds(8.5);
    EXPECT_EQ(lc2.FrontRing(), first);
    seconds(0.3);
    EXPECT_NE(lc2.FrontRing(), first);
    EXPECT_FALSE(lc2.gameEnd);
    EXPECT_EQ(pd().currentScore, 0);
    EXPECT_EQ(lc2.ringsList.size(), 3u);
}

// The built-in player steers the hand and the inverse rings to 30 points in most seeds.
TEST_F(RingModes, TheAutoplayerReachesThirtyInTikTokAndInverse) {
    for (int mode : {1, 2}) {
        int reached = 0;
        const int seeds[] = {3, 17, 29};
        for (int seed : seeds) {
            SCOPED_TRACE(mode * 100 + seed);
            load(mode);
            engine.random().seed(uint64_t(seed));
            pd().currentScore = 0;
            gc().GameStart();
            AutoPlayer player;
            eng::FrameInput next;
            for (int f = 0; f < 120 * 60 && !lc().gameEnd && pd().currentScore < 30; ++f) {
                eng::FrameInput in = next;
                next = {};
                engine.frame(in);
                player.steer(engine, next);
            }
            reached += pd().currentScore >= 30;
            gc().cancelInvoke();
            gc().isGameStarted = false;
            gc().CurrentGameState = GameController::CurrentState::MainMenu;
            lc().Reset();
            frames(70);
        }
        EXPECT_GE(reached, 2) << "mode " << mode;
    }
}

}  // namespace
