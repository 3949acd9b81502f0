/*
 * Tests the screen laid over the game while an advert is on, and the settings that decide whether
 * a desktop network has adverts at all. The overlay tests show an advert through the mediator,
 * then press, use the back key or let time pass, and compare the overlay's texts with the state of
 * the game beneath. The settings tests need no scene: they apply a GameConfig to desktop services
 * and advance those by hand. Time matters in both, as the advert's length and the loading delay
 * are checked just before and just after they run out.
 */
#include <cstdlib>

#include "engine/platform/ScriptedAlphaAds.h"
#include "engine/ui/InterfaceQuery.h"
#include "engine/ui/Text.h"
#include "src/ads/AdvertSettings.h"
#include "tests/unit/ads/AdsFixture.h"

namespace {

using Rewarded = Ads_Controller::Rewarded;

// Reaches the overlay through its static instance and its texts by object name. The text lookup
// expects the object to exist, as it uses the result without a check.
struct Ads_Overlay : AdsFixture {
    AdvertOverlay& overlay() { return *AdvertOverlay::instance; }
    std::string text(const char* objectName) { return engine.findAny(objectName)->getComponent<eng::Text>()->text; }
    // A click takes two frames, the pointer going down in one and coming up at the same place in
    // the next. A single frame with both flags would not be the same input.
    void press(eng::Vec2 at) {
        eng::FrameInput down;
        down.pointerDown = down.pointerHeld = true;
        down.pointerPos = at;
        engine.frame(down);
        eng::FrameInput up;
        up.pointerUp = true;
        up.pointerPos = at;
        engine.frame(up);
    }
    // The point is asked of the interface instead of being written down, so moving the button does
    // not break the tests. If no point is found, the failure is recorded and the default position
    // is returned.
    eng::Vec2 closeButton() {
        eng::Vec2 at;
        EXPECT_TRUE(eng::InterfaceQuery::clickPoint(*engine.findAny("AdvertCloseBtn"), at));
        return at;
    }
    // The menu comes in after start-up; a tap starts the game once it is ready.
    void waitForTheMenu() {
        // Bounded at 600 frames, so a menu that never gets ready ends in a failure and not in an
        // endless loop. The assertion below leaves this helper only; the calling test goes on.
        for (int i = 0; i < 600 && !ui().canStartGame; ++i) frames(1);
        ASSERT_TRUE(ui().canStartGame);
    }
};

TEST_F(Ads_Overlay, ShowsOverEverythingWhileAnAdvertIsOnAndTakesEveryPress) {
    waitForTheMenu();
    EXPECT_FALSE(overlay().Shown());
    ready("Alpha", "interstitial");
    ASSERT_TRUE(ads().Has_Interstitial());
    ads().Show_Interstitial();
    // Up at once, before the frame in which a press could slip through.
    EXPECT_TRUE(overlay().Shown());
    EXPECT_EQ(text("AdvertTitle"), "Advert from Alpha");
    // The first point is also the one tapped below to start the game, so it proves that the menu
    // is covered where it would react.
    for (eng::Vec2 at : {eng::Vec2{320, 480}, eng::Vec2{20, 20}, eng::Vec2{620, 940}}) {
        eng::GameObject* top = eng::InterfaceQuery::hit(engine, at);
        ASSERT_NE(top, nullptr);
        EXPECT_TRUE(top->name == "AdvertScreen" || top->name == "AdvertCloseBtn") << top->name;
    }
    // A tap and a Space press on the game's menu start nothing.
    press({320, 480});
    // The key is tried as well as the tap, because blocking the pointer alone would still let it
    // start the game.
    eng::FrameInput space;
    space.pressKey = true;
    engine.frame(space);
    frames(2);
    EXPECT_EQ(gc().CurrentGameState, GameController::CurrentState::MainMenu);
    EXPECT_FALSE(gc().isGameStarted);
    EXPECT_EQ(onScreen(), "Alpha interstitial");

    press(closeButton());
    EXPECT_EQ(onScreen(), "");
    EXPECT_FALSE(overlay().Shown());
    // The game has the pointer back.
    press({320, 480});
    frames(1);
    // The same tap at the same place now starts the game, so the earlier one failed because of the
    // overlay and not because it missed.
    EXPECT_TRUE(gc().isGameStarted);
}

// The close button and the back key are two ways to the same end: the video goes away unpaid.
// Bravo is closed with the first and Charlie with the second.
TEST_F(Ads_Overlay, ClosingARewardedVideoEarlySkipsItAndTheBackKeyClosesToo) {
    promptText("PromptHeadingText");
    int before = coins();
    showRewardedOn(Net::Bravo, Rewarded::Coins);
    ASSERT_TRUE(overlay().Shown());
    EXPECT_EQ(text("AdvertTitle"), "Rewarded video from Bravo");
    EXPECT_EQ(text("AdvertCountdown"), "Watch to the end for your reward");
    press(closeButton());
    frames(1);
    EXPECT_EQ(coins(), before);
    // Still one advert, so the press that closed the video did not set off another show.
    EXPECT_EQ(screen().shown().size(), 1u);

    showRewardedOn(Net::Charlie, Rewarded::Coins);
    ASSERT_TRUE(overlay().Shown());
    eng::FrameInput back;
    back.backKey = true;
    engine.frame(back);
    frames(1);
    EXPECT_FALSE(overlay().Shown());
    EXPECT_EQ(coins(), before);
    EXPECT_FALSE(GameController::isPaused) << "the back key went to the advert, not the game";
    EXPECT_FALSE(ui().isFirstClick);
}

TEST_F(Ads_Overlay, CountsDownTheAdvertsLengthAndGoesWhenItEnds) {
    // The desktop's networks: adverts that finish by themselves.
    GameConfig config = GameConfig::Defaults();
    config.advertLength = 3;
    config.adLoadTime = 0.5f;
    // The last argument fills the networks without needing a key, which the default settings may
    // not have.
    AdvertSettings::ApplyToStandIns(engine.services(), config, true);
    // The overlay counts from its own field, so it has to be given the same length as the
    // networks; otherwise the text and the real end drift apart.
    overlay().advertLength = config.advertLength;
    promptText("PromptHeadingText");
    int before = coins();

    showRewardedOn(Net::Alpha, Rewarded::Coins);
    // With a length of 3 the text reads 3 at the start, 2 after one second and 1 after two. The
    // last wait is 1.05 seconds, to get past the end and not stop right on it.
    EXPECT_EQ(text("AdvertCountdown"), "Reward in 3");
    seconds(1);
    EXPECT_EQ(text("AdvertCountdown"), "Reward in 2");
    seconds(1);
    EXPECT_EQ(text("AdvertCountdown"), "Reward in 1");
    seconds(1.05);
    EXPECT_FALSE(overlay().Shown());
    EXPECT_EQ(coins() - before, 50);

    ready("Delta", "interstitial");
    ads().interstitialNetwork = Net::Delta;
    ads().Show_Interstitial();
    EXPECT_EQ(text("AdvertTitle"), "Advert from Delta");
    // An interstitial promises no reward, so the same countdown has a different wording.
    EXPECT_EQ(text("AdvertCountdown"), "Closes in 3");
    seconds(3.05);
    EXPECT_FALSE(overlay().Shown());
}

// A network fills only with its key (or in a development run), online, at a fill of the file's.
TEST(Ads_Settings, TheDesktopNetworksFollowTheFileAndNothingFillsOfflineOrWithoutAKey) {
    // The first row is the plain case, and the next four each change one thing that leaves the
    // network empty. The last has no key either but fills, because everyNetwork lifts that
    // requirement.
    struct Case {
        float fill;
        bool online;
        const char* key;
        bool everyNetwork;
        bool filled;
    } cases[] = {{1, true, "k", false, true},   {0, true, "k", false, false}, {0.4f, true, "k", false, false},
                 {1, false, "k", false, false}, {1, true, "", false, false},  {1, true, "", true, true}};
    ::unsetenv(AdvertSettings::kAlphaKeyVariable);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fill) + (c.online ? " online" : " offline") + " key \"" + c.key + "\"" +
                     (c.everyNetwork ? " every network" : ""));
        eng::Services s = eng::Services::desktop({.offline = !c.online});
        EXPECT_TRUE(AdvertSettings::IsDesktopRun(s));
        GameConfig config = GameConfig::Defaults();
        config.adFill = c.fill;
        config.adLoadTime = 1.5f;
        config.alphaKey = c.key;
        // The comparison tests the first character, so it is true for a key that is not empty. The
        // everyNetwork flag plays no part: the last row fills and still counts as not configured.
        EXPECT_EQ(AdvertSettings::AnyNetworkConfigured(config), *c.key != 0);
        AdvertSettings::ApplyToStandIns(s, config, c.everyNetwork);
        auto& alpha = s.alpha();
        EXPECT_EQ(alpha.isReady(eng::AdKind::Rewarded), c.filled) << "what the desktop held to begin with";
        // Plays and finishes whatever was held at the start, so that a later ready can come from
        // nothing but the load below.
        alpha.show(eng::AdKind::Rewarded);
        s.standIns().adScreen->finish();
        alpha.load(eng::AdKind::Rewarded);
        // 89 steps of a sixtieth make about 1.48 seconds, just under the load time of 1.5, and two
        // more make about 1.52. Step 90 would land on the limit itself, where rounding could
        // decide either way, so it is not checked.
        for (int i = 0; i < 89; ++i) s.update(1.0 / 60);
        EXPECT_FALSE(alpha.isReady(eng::AdKind::Rewarded)) << "still loading";
        for (int i = 0; i < 2; ++i) s.update(1.0 / 60);
        EXPECT_EQ(alpha.isReady(eng::AdKind::Rewarded), c.filled);
    }
    EXPECT_FALSE(AdvertSettings::IsDesktopRun(eng::Services::scripted()));
}

TEST(Ads_Settings, TheAdsSectionOfTheFileIsRead) {
    // The values are read back one by one, so a key renamed in the parser shows up as the field
    // that kept its default.
    GameConfig g = GameConfig::FromJsonText(R"({"ads": {"fill": 0, "loadTime": 1.5, "advertLength": 4,
        "placement": "videoZone", "alphaKey": "k", "deltaAppId": "app", "deltaInterstitialUnitId": "unit"}})",
                                            "test.json");
    EXPECT_FLOAT_EQ(g.adFill, 0);
    EXPECT_FLOAT_EQ(g.adLoadTime, 1.5f);
    EXPECT_FLOAT_EQ(g.advertLength, 4);
    EXPECT_EQ(g.placementName, "videoZone");
    EXPECT_EQ(g.alphaKey, "k");
    EXPECT_EQ(g.deltaAppId, "app");
    EXPECT_EQ(g.deltaInterstitialUnitId, "unit");
    // Loads the real data folder next to the tests, so this part also fails when someone edits the
    // shipped file, for instance by leaving a key in it.
    GameConfig shipped = GameConfig::Load(TWIRQS_TEST_DIR "/../data");
    EXPECT_EQ(shipped.placementName, "rewardedVideo");
    EXPECT_EQ(shipped.alphaKey, "") << "no key ships in the file";
}

}  // namespace
