/*
 * Drives the screens drawn over the game for achievements, leaderboards, sharing and sign-in, and
 * reads back what they show by object name. The tests ask through the platform services, as the
 * game would, then feed pointer and key frames to the engine. A screen opens inside the call that
 * asks for it, but later reports and answers need a frame before they show. The fixture boots the
 * whole game first; the share test uses a bare engine and the format test calls the text helpers
 * with no engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/DesktopShareSheet.h"
#include "engine/platform/ScriptedAdScreen.h"
#include "engine/platform/ScriptedAlphaAds.h"
#include "engine/platform/ScriptedShareSheet.h"
#include "engine/ui/InterfaceQuery.h"
#include "engine/ui/Text.h"
#include "src/services/NativeScreens.h"
#include "src/services/NativeScreensOverlay.h"
#include "tests/unit/game/GameFlowFixture.h"

namespace {

using Screen = NativeScreensOverlay::Screen;

// The main scene with the native screens over it.
struct Native_Screens : GameFlowFixture {
    void SetUp() override {
        GameFlowFixture::SetUp();
        // A small catalogue: a dozen named achievements and an unnamed bound after them.
        config.scoreAchievements = {{5, "ach_a", "Alpha", "Score 5"}, {10, "ach_b", "Bravo", "Score 10"}};
        // These ten have an empty goal, so their rows read "Name 0 0%" with no brackets. With
        // Alpha and Bravo they make twelve named entries: a full page of eight and a second of
        // four.
        for (int i = 0; i < 10; ++i)
            config.scoreAchievements.push_back({20 + i, "ach_" + std::to_string(i), "Name " + std::to_string(i), ""});
        config.scoreAchievements.push_back({2147483647, "ach_bound"});
        config.leaderboards = {{"lb_classic_normal", "lb_classic_fast"},
                               {"lb_ticktok_normal", "lb_ticktok_fast"},
                               {"lb_inverse_normal", "lb_inverse_fast"},
                               {"lb_escape_normal", "lb_escape_fast"}};
        boot();
        // The screens are built from the config, so the catalogue above has to be filled in before
        // this call.
        buildNativeScreens(engine, config);
        frames(1);
    }
    NativeScreensOverlay& overlay() { return *NativeScreensOverlay::instance; }
    eng::GameObject* object(const std::string& name) { return eng::InterfaceQuery::findByName(engine, name); }
    // An object under a hidden parent counts as hidden, and so does a name that is not found. A
    // renamed object must be renamed in the tests too, or an EXPECT_FALSE on it says nothing.
    bool shown(const std::string& name) {
        eng::GameObject* o = object(name);
        return o && o->activeInHierarchy();
    }
    std::string text(const std::string& name) {
        eng::GameObject* o = object(name);
        auto* t = o ? o->getComponent<eng::Text>() : nullptr;
        // A missing text comes back as a marker with its name, so the comparison fails readably
        // instead of reading through null.
        return t ? t->text : "<no text " + name + ">";
    }
    // A click takes two frames, down and then up at the same point. Both have run on return, so
    // callers check the result straight away.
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
    // A press where a player would click the element named `name`.
    void click(const std::string& name) {
        eng::Vec2 at;
        std::string why;
        // A failed ASSERT leaves only this helper: the press is skipped and the calling test goes
        // on.
        ASSERT_TRUE(eng::InterfaceQuery::clickPoint(engine, name, at, why)) << name << ": " << why;
        press(at);
    }
    // The empty frame after the key lets go of it, so two calls in a row count as two separate
    // presses.
    void key(bool back) {
        eng::FrameInput in;
        if (back) in.backKey = true;
        else in.pressKey = true;
        engine.frame(in);
        frames(1);
    }
    // The row texts shown now, "name (goal) value" each.
    std::vector<std::string> rows(const std::string& singular) {
        std::vector<std::string> out;
        for (int i = 0; i < 8; ++i) {
            std::string n = "_" + std::to_string(i);
            // Hidden rows are left out, so a part-filled page gives a shorter list, such as four
            // rows on the second page.
            if (!shown(singular + "Row" + n)) continue;
            // A row with no goal object and a row with an empty goal read the same, without
            // brackets: "Classic Best 37" beside "Alpha (Score 5) 0%".
            std::string goal = object(singular + "Goal" + n) ? text(singular + "Goal" + n) : "";
            out.push_back(text(singular + "Name" + n) + (goal.empty() ? "" : " (" + goal + ")") + " " +
                          text(singular + "Value" + n));
        }
        return out;
    }
    void waitForTheMenu() {
        // Stops at the first frame on which a game can start and gives up after 600.
        for (int i = 0; i < 600 && !ui().canStartGame; ++i) frames(1);
        ASSERT_TRUE(ui().canStartGame);
    }
};

TEST_F(Native_Screens, ListsTheGamesAchievementsAndBoardsByNameWithTheBestAndPagesThroughThem) {
    auto& gs = gameServices();
    gs.setSignedIn(true);
    gs.showAchievementsUI();
    ASSERT_EQ(overlay().Open(), Screen::Achievements) << "opens inside the call that asked";
    EXPECT_TRUE(shown("AchievementsScreen"));
    EXPECT_FALSE(shown("AchievementsEmpty"));
    EXPECT_TRUE(shown("AchievementsPager"));
    EXPECT_EQ(text("AchievementsPage"), "1 / 2") << "twelve named, the bound left out";
    auto first = rows("Achievement");
    ASSERT_EQ(first.size(), 8u);
    EXPECT_EQ(first[0], "Alpha (Score 5) 0%") << "listed before anything is reported";

    // Reports that come in while the screen is up show on the next frame; repeats merge to the
    // best; ids the game does not name never reach the screen.
    gs.reportProgress("ach_b", 40, {});
    gs.reportProgress("ach_a", 100, {});
    gs.reportProgress("ach_b", 12.5, {});
    gs.reportProgress("ach_b", 62.5, {});
    gs.reportProgress("ach_bound", 100, {});
    gs.reportProgress("ach_unknown", 100, {});
    frames(1);
    first = rows("Achievement");
    EXPECT_EQ(std::vector<std::string>(first.begin(), first.begin() + 3),
              (std::vector<std::string>{"Alpha (Score 5) 100%", "Bravo (Score 10) 62.5%", "Name 0 0%"}));
    EXPECT_TRUE(shown("AchievementCheck_0")) << "a completed achievement has its mark";
    EXPECT_FALSE(shown("AchievementCheck_1"));
    // No row may fall back to showing a raw id.
    for (const std::string& r : first) EXPECT_EQ(r.find("ach_"), std::string::npos) << r;

    click("AchievementsNextBtn");
    EXPECT_EQ(text("AchievementsPage"), "2 / 2");
    // Alpha, Bravo and Name 0 to Name 5 fill the first page, so the second starts at Name 6.
    EXPECT_EQ(rows("Achievement"), (std::vector<std::string>{"Name 6 0%", "Name 7 0%", "Name 8 0%", "Name 9 0%"}));
    click("AchievementsNextBtn");
    EXPECT_EQ(text("AchievementsPage"), "2 / 2") << "stops at the last page";
    click("AchievementsPrevBtn");
    EXPECT_EQ(text("AchievementsPage"), "1 / 2");

    // Leaderboards: every board by name, with the best posted or stored, not the last.
    engine.prefs().setInt("highScore2True", 9);
    gs.reportScore("lb_classic_normal", 37, {});
    gs.reportScore("lb_inverse_fast", 5, {});
    gs.reportScore("lb_classic_normal", 12, {});
    gs.reportScore("lb_unknown", 99, {});
    gs.showLeaderboardUI();
    EXPECT_EQ(overlay().Open(), Screen::Leaderboards);
    EXPECT_FALSE(shown("AchievementsScreen")) << "one screen at a time";
    // Classic was posted as 37 and then 12, so 37 stays. Fast inverse was posted as 5 but has 9
    // stored under its preference key, so 9 wins. Boards with neither show 0, and the unknown
    // board adds no row.
    EXPECT_EQ(rows("Leaderboard"),
              (std::vector<std::string>{"Classic Best 37", "Fast classic Best 0", "Tik-tok Best 0", "Fast tik-tok Best 0",
                                        "Inverse Best 0", "Fast inverse Best 9", "Escape Best 0", "Fast escape Best 0"}));
    EXPECT_EQ(object("LeaderboardCheck_0"), nullptr) << "scores have no marks";

    // Opening again starts at the first page.
    gs.showAchievementsUI();
    EXPECT_EQ(text("AchievementsPage"), "1 / 2");
}

TEST_F(Native_Screens, TakesEveryPressAndKeyWhileOpenAndClosesByButtonOrBackKey) {
    // The menu has to be ready to start a game first. Otherwise the presses below would start
    // nothing even with no screen in the way, and the checks would prove nothing.
    waitForTheMenu();
    gameServices().setSignedIn(true);
    // Each case closes its screen one way only; the share screen comes twice to try both.
    struct Case {
        const char* screen;
        const char* closeBtn;
        bool backKey;
    } cases[] = {{"AchievementsScreen", "AchievementsCloseBtn", false},
                 {"LeaderboardsScreen", "LeaderboardsCloseBtn", true},
                 {"ShareScreen", "ShareCloseBtn", false},
                 {"ShareScreen", "ShareCloseBtn", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + (c.backKey ? " back key" : " close button"));
        std::string s = c.screen;
        if (s == "AchievementsScreen") gameServices().showAchievementsUI();
        else if (s == "LeaderboardsScreen") gameServices().showLeaderboardUI();
        else engine.services().shareSheet().share("Twirqs", "text", "Share via...");
        ASSERT_TRUE(shown(c.screen));
        // Nothing reaches the game below: not a tap anywhere, not Space or Enter.
        for (eng::Vec2 at : {eng::Vec2{320, 480}, eng::Vec2{10, 10}, eng::Vec2{630, 950}}) {
            eng::GameObject* top = eng::InterfaceQuery::hit(engine, at);
            ASSERT_NE(top, nullptr);
            // The hit may land on any nested part of the screen, so the climb to the root tells
            // which tree owns the point.
            eng::GameObject* root = top;
            while (root->parent()) root = root->parent();
            EXPECT_EQ(root->name, "NativeScreens") << top->name;
        }
        press({320, 480});
        key(false);
        // Two more frames give a start that comes late the time to show.
        frames(2);
        EXPECT_FALSE(gc().isGameStarted);
        EXPECT_TRUE(shown(c.screen));

        if (c.backKey) key(true);
        else click(c.closeBtn);
        EXPECT_FALSE(shown(c.screen));
        EXPECT_EQ(overlay().Open(), Screen::None);
        // A back key that also reached the game could pause it or leave the menu, so both are
        // checked after every close.
        EXPECT_FALSE(GameController::isPaused);
        EXPECT_TRUE(ui().canStartGame) << "the back key went to the screen, not the menu";
    }
    // The game has the pointer back.
    press({320, 480});
    // The same point was swallowed while a screen was open. That it starts a game now shows the
    // screens have let go of the pointer.
    frames(1);
    EXPECT_TRUE(gc().isGameStarted);
}

TEST_F(Native_Screens, AnAdvertOverTheScreenHasTheBackKeyFirst) {
    auto& screen = *engine.services().standIns().adScreen;
    auto& alpha = *engine.services().standIns().alpha;
    // The advert is made ready before it is shown, and the busy check below confirms that it is
    // up. Without it the first back key would go to the leaderboards.
    alpha.setReady(eng::AdKind::Interstitial, true);
    gameServices().setSignedIn(true);
    gameServices().showLeaderboardUI();
    alpha.show(eng::AdKind::Interstitial);
    ASSERT_TRUE(screen.busy());
    // One press closes one layer: the first takes the advert, the second the screen under it.
    key(true);
    EXPECT_TRUE(shown("LeaderboardsScreen")) << "the advert is closed, the screen stays";
    key(true);
    EXPECT_FALSE(shown("LeaderboardsScreen"));
}

TEST_F(Native_Screens, TheSignInNoteFollowsTheAnswer) {
    auto& gs = gameServices();
    // Signed out first, because a player already signed in is asked nothing and gets no note.
    gs.setSignedIn(false);
    // The failure has to come first. Success leaves the player signed in, which would silence a
    // later case and which the last check relies on.
    struct Case {
        bool ok;
        const char* answer;
    } cases[] = {{false, "Sign-in failed"}, {true, "Signed in to game services"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        gs.queueSignInAnswer(c.ok);
        gs.authenticate([](bool) {});
        EXPECT_TRUE(shown("SignInNote"));
        EXPECT_EQ(text("SignInText"), "Signing in...");
        // The answer arrives with the engine's frame, so the waiting text can be read before it.
        frames(1);
        EXPECT_EQ(text("SignInText"), c.answer);
        EXPECT_EQ(overlay().Open(), Screen::None) << "a sign-in opens no screen";
        // The note lets presses through and goes by itself.
        for (eng::GameObject* o = eng::InterfaceQuery::hit(engine, {320, 890}); o; o = o->parent())
            EXPECT_NE(o->name, "SignInNote");
        // The extra tenth of a second carries the clock past the end of the note's time.
        seconds(overlay().noteSeconds + 0.1);
        EXPECT_FALSE(shown("SignInNote"));
    }
    // Signed in already: the platform asks nothing and shows nothing.
    gs.authenticate([](bool) {});
    frames(1);
    EXPECT_FALSE(shown("SignInNote"));
}

TEST(Native_ShareSheet, ShowsTheShareAndSaysWhetherItWasCopied) {
    struct Case {
        bool desktop;
        bool clipboard;
        const char* status;
    } cases[] = {{true, true, "Copied to clipboard"},
                 {true, false, "Nothing copied: no clipboard here"},
                 {false, false, "Nothing copied: no clipboard here"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        eng::Engine engine;
        std::string clipboard;
        eng::DesktopServiceOptions options;
        if (c.clipboard)
            options.clipboard = [&](std::string_view t) {
                clipboard = t;
                return true;
            };
        // The services are replaced before the screens are built, so the screens work with the
        // ones this test shares through.
        engine.setServices(std::make_unique<eng::Services>(c.desktop ? eng::Services::desktop(options) : eng::Services::scripted()));
        buildNativeScreens(engine, GameConfig::Defaults());
        engine.frame({});
        const std::string text = "OMG, I just found this amazing game! Check it out:\nhttps://example.com/twirqs";
        engine.services().shareSheet().share("Twirqs", text, "Share via...");
        auto get = [&](const char* n) { return engine.findAny(n)->getComponent<eng::Text>()->text; };
        ASSERT_TRUE(engine.findAny("ShareScreen")->activeSelf());
        EXPECT_EQ(get("ShareTitle"), "Share via...");
        EXPECT_EQ(get("ShareSubject"), "Twirqs");
        // The shown text is wrapped: the space after "game!" becomes a break because the line is
        // too long, and the break already in the text stays. The clipboard and the record keep the
        // text unwrapped.
        EXPECT_EQ(get("ShareText"), "OMG, I just found this amazing game!\nCheck it out:\nhttps://example.com/twirqs");
        EXPECT_EQ(get("ShareStatus"), c.status);
        EXPECT_EQ(engine.findAny("ShareCopied")->activeSelf(), c.clipboard);
        EXPECT_EQ(clipboard, c.clipboard ? text : "");
        auto& shares = engine.services().standIns().shareSheet->shares();
        ASSERT_EQ(shares.size(), 1u);
        EXPECT_EQ(shares[0].text, text) << "the record keeps the text as shared";
        EXPECT_EQ(shares[0].copied, c.clipboard);
    }
}

TEST(Native_Format, PercentAndWrap) {
    // One decimal at most, dropped when it is zero: 99.96 rounds to 100.0 and reads "100%". Values
    // outside 0 to 100 are held to the ends, and a NaN, which no comparison catches, reads as 0%.
    struct P {
        double in;
        const char* out;
    } percents[] = {{100, "100%"},     {42.5, "42.5%"}, {0, "0%"},  {99.96, "100%"},
                    {33.333, "33.3%"}, {150, "100%"},   {-3, "0%"}, {std::nan(""), "0%"}};
    for (const P& p : percents) EXPECT_EQ(NativeScreensOverlay::Percent(p.in), p.out) << p.in;

    // The limit counts bytes and is inclusive: "exactly ten" is 11 long and fits 11. At 9, "one
    // two" fits, but "three four" needs 10 and splits. A word longer than the limit starts a line
    // of its own and is cut at the limit. Two of the two-byte characters need 4 bytes, so a limit
    // of 3 leaves one to a line.
    struct W {
        const char* in;
        std::size_t length;
        const char* out;
    } wraps[] = {
        {"short line", 20, "short line"},
        {"one two three four", 9, "one two\nthree\nfour"},
        {"kept\nbreaks\n", 20, "kept\nbreaks\n"},
        {"https://example.com/a-long-address", 12, "https://exam\nple.com/a-lo\nng-address"},
        {"go https://example.com", 10, "go\nhttps://ex\nample.com"},
        {"exactly ten", 11, "exactly ten"},
        {"", 5, ""},
        // Several bytes to a character: never cut inside one.
        {"\xC3\xA9\xC3\xA9\xC3\xA9", 3, "\xC3\xA9\n\xC3\xA9\n\xC3\xA9"},
    };
    for (const W& w : wraps) EXPECT_EQ(NativeScreensOverlay::Wrap(w.in, w.length), w.out) << w.in;

    // Thirty characters are kept whole. At 31 the name is cut to 27 and three dots, which makes 30
    // again.
    EXPECT_EQ(NativeListView::Short("Fast classic"), "Fast classic");
    EXPECT_EQ(NativeListView::Short("123456789012345678901234567890"), "123456789012345678901234567890");
    EXPECT_EQ(NativeListView::Short("1234567890123456789012345678901"), "123456789012345678901234567...");
}

TEST_F(Native_Screens, OncePerLaunchAndKeptAcrossMainSceneLoads) {
    NativeScreensOverlay* first = &overlay();
    engine.scenes().load(1, eng::LoadMode::Single);
    frames(3);
    buildNativeScreens(engine, config);  // as the new main scene does
    frames(1);
    EXPECT_EQ(NativeScreensOverlay::instance, first);
    // The pointer check alone would miss a second overlay left in the scene, so the roots are
    // counted as well.
    int roots = 0;
    engine.forEachObject([&](eng::GameObject& o) { roots += o.name == "NativeScreens"; });
    EXPECT_EQ(roots, 1);
    // The overlay that was kept must still answer the platform after the reload, not merely exist.
    gameServices().setSignedIn(true);
    gameServices().showAchievementsUI();
    EXPECT_EQ(first->Open(), Screen::Achievements);
    EXPECT_TRUE(shown("AchievementsScreen"));
}

}  // namespace
