// The interface's panels: closing by animation, the message dialog, the drawer's delayed switch
// off, the prompt's lines, the game-services buttons and a panel hidden in the middle of its swell.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/ScriptedGameServices.h"
#include "engine/platform/ScriptedUrlOpener.h"
#include "engine/ui/Animator.h"
#include "src/uikit/GModeUI.h"
#include "tests/unit/game/GameFlowFixture.h"
#include "tests/unit/prefs/TestDir.h"

namespace {

struct Panels_Menu : GameFlowFixture {
    void SetUp() override {
        GameFlowFixture::SetUp();
        config.storePageLink = "https://example.com/twirqs";
        config.socialPageLink = "https://example.com/twirqs-social";
        boot();
    }
    eng::GameObject& object(const char* name) { return *engine.findAny(name); }
};

TEST_F(Panels_Menu, ClosePanelPlaysItsClosingStateAndSwitchesItOffAfterFourTenths) {
    eng::GameObject& shop = object("CoinsShop");
    ui().OpenMenu(ui().CoinsShop.get());
    seconds(0.5);
    ASSERT_TRUE(shop.activeSelf());
    ui().ClosePanel(&shop);
    auto* anim = shop.getComponent<eng::Animator>();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->currentState(), "ClosePanel");
    frames(20);
    EXPECT_TRUE(shop.activeSelf());
    EXPECT_LT(shop.transform.localScale.x, 1.2f);
    frames(5);
    EXPECT_FALSE(shop.activeSelf());
    // Shown again, it swells back to its resting scale.
    ui().CoinsShop->Show();
    seconds(0.5);
    EXPECT_NEAR(shop.transform.localScale.x, GModeUI::kShownScale, 1e-4);
}

TEST_F(Panels_Menu, ClosePanelByNameFindsOnlyTheCanvassOwnPanels) {
    eng::GameObject& shop = object("CoinsShop");
    shop.setActive(true);
    ui().callByName("ClosePanel", eng::Arg("CoinsShop"));
    seconds(0.45);
    EXPECT_FALSE(shop.activeSelf());
    // An object outside the canvas is not the interface's to close.
    EXPECT_TRUE(object("Controllers").activeSelf());
    ui().callByName("ClosePanel", eng::Arg("Controllers"));
    seconds(0.45);
    EXPECT_TRUE(object("Controllers").activeSelf());
    ui().ClosePanel(nullptr);
}

TEST_F(Panels_Menu, TheDialogShowsItsMessageAndOkQuitsOnlyForACrash) {
    struct Case {
        const char* type;
        bool quits;
    } cases[] = {{"info", false}, {"", false}, {"crash", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ui().ShowDialog(c.type, "Something to say");
        EXPECT_EQ(ui().dialogType, c.type);
        EXPECT_EQ(ui().dialogText.text(), "Something to say");
        EXPECT_TRUE(ui().dialogGo.active());
        ui().DialogOk();
        EXPECT_EQ(engine.quitRequested(), c.quits);
        EXPECT_EQ(ui().dialogGo.active(), c.quits);
        ui().DialogClose();
        EXPECT_FALSE(ui().dialogGo.active());
    }
}

TEST_F(Panels_Menu, WaitToDisableSwitchesTheDrawerOffATenthLater) {
    ui().settingsDrawer.setActive(true);
    ui().startSequence("WaitToDisable");
    frames(5);
    EXPECT_TRUE(ui().settingsDrawer.active());
    frames(2);
    EXPECT_FALSE(ui().settingsDrawer.active());
}

TEST_F(Panels_Menu, KillGameOverMenuTweenersStopsTheHoldersTweens) {
    eng::GameObject& holder = *ui().gameOverScoreHolder.object.get();
    ui().gameOverScoreHolder.ScaleTo({2, 2, 2}, 1);
    frames(2);
    ASSERT_TRUE(eng::isTweening(holder));
    ui().KillGameOverMenuTweeners();
    EXPECT_FALSE(eng::isTweening(holder));
}

// A panel hidden while it still swells must stay at scale 1, as Hide leaves it.
TEST_F(Panels_Menu, APanelHiddenInTheMiddleOfItsSwellStaysAtOne) {
    eng::GameObject& saveMe = *ui().SaveMeMenu.object.get();
    GModeUI& panel = *saveMe.getComponent<GModeUI>();
    panel.Show();
    frames(5);
    panel.Hide();
    frames(30);
    EXPECT_FALSE(saveMe.activeSelf());
    EXPECT_FLOAT_EQ(saveMe.transform.localScale.x, 1);
    panel.Show();
    seconds(0.5);
    EXPECT_NEAR(saveMe.transform.localScale.x, GModeUI::kShownScale, 1e-4);
}

TEST_F(Panels_Menu, ThePromptDrawsItsMessageInLinesAndKeepsItAsWritten) {
    const std::string message = "You got 50 coins, come back in 5 minutes for more ^_^";
    ui().infoText.setText(message);
    ui().PromptPanelMenu(1, false);
    frames(1);
    EXPECT_EQ(ui().infoText.text(), message);
    EXPECT_EQ(ui().infoTextLines.text(), "You got 50 coins, come back in\n5 minutes for more ^_^");
    EXPECT_EQ(ui().infoText.color().a, 0) << "only the lines are drawn";
    ui().infoText.setText("Check internet connection!");
    frames(1);
    EXPECT_EQ(ui().infoTextLines.text(), "Check internet connection!");
}

// A run that beats the best shows the badge and leaves the best score line as it was; one that does
// not fades the best score in. Both show the score dark grey and go back to the menu 0.1 s later.
TEST_F(Panels_Menu, TheGameOverShowsTheBadgeOrTheBestScoreThenLeavesForTheMenu) {
    seconds(3);
    bindRecorder();
    settleDayNight();
    for (bool record : {true, false}) {
        SCOPED_TRACE(record ? "new record" : "no record");
        gc().GameStart();
        seconds(1);
        if (!record) pd().highScore = 50;
        gc().UpdateScore(3, 0);
        ASSERT_EQ(ui().newRecord, record);
        ui().bestScoreText.setAlpha(0);
        gc().CurrentGameState = GameController::CurrentState::MainMenu;
        gc().GameEnd();
        EXPECT_EQ(ui().scoreText.color(), (eng::Color{0.32f, 0.32f, 0.32f, 1}));
        EXPECT_TRUE(ui().scoreText.active());
        EXPECT_EQ(ui().newRecordText.active(), record);
        EXPECT_EQ(ui().lastScoreText.text(), "Score 3");
        frames(5);
        EXPECT_EQ(ui().bestScoreText.alpha() > 0, !record);
        EXPECT_FALSE(gc().isInvoking("ShowMenu"));
        frames(2);
        // Back to the menu: the best score line fades out again; a new best's badge stays a while
        // on the menu to be read, then goes.
        EXPECT_TRUE(gc().isInvoking("ShowMenu"));
        EXPECT_EQ(ui().newRecordText.active(), record);
        EXPECT_FALSE(ui().scoreText.active());
        seconds(2.5);
        ASSERT_TRUE(ui().canStartGame);
        EXPECT_EQ(ui().newRecordText.active(), record);
        seconds(0.6);
        EXPECT_FALSE(ui().newRecordText.active());
    }
}

// The achievements and leaderboards buttons open the services' screens when signed in, and
// otherwise ask for a sign-in and start the sign-in check instead.
TEST_F(Panels_Menu, TheServicesButtonsOpenTheirScreensOrAskForASignIn) {
    struct Case {
        bool signedIn;
        bool achievements;
    } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.signedIn ? "signed in, " : "signed out, ") + (c.achievements ? "achievements" : "leaderboards"));
        eng::ScriptedGameServices& s = gameServices();
        s.setSignedIn(c.signedIn);
        s.setDefaultSignInAnswer(false);
        int achievementScreens = s.achievementsUiShown(), leaderboardScreens = s.leaderboardUiShown();
        int attempts = s.signInAttempts();
        if (c.achievements) ui().ShowAchievements();
        else ui().ShowLeaderboards();
        EXPECT_EQ(s.achievementsUiShown() - achievementScreens, c.signedIn && c.achievements ? 1 : 0);
        EXPECT_EQ(s.leaderboardUiShown() - leaderboardScreens, c.signedIn && !c.achievements ? 1 : 0);
        EXPECT_EQ(s.signInAttempts() - attempts, c.signedIn ? 0 : 1);
        frames(1);
    }
}

TEST_F(Panels_Menu, TheDrawersLikeAndAchievementsButtonsCallTheirOperations) {
    eng::GameObject& like = object("LikePageBtn");
    eng::GameObject& trophies = object("ShowAchievements");
    gameServices().setSignedIn(true);
    like.getComponent<eng::Button>()->click();
    trophies.getComponent<eng::Button>()->click();
    auto& urls = engine.services().standIns().urls->opened();
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0], GameController::SOCIAL_PAGE_LINK);
    EXPECT_EQ(gameServices().achievementsUiShown(), 1);
}

}  // namespace

namespace {

// A data folder that refuses files: the first menu tells the player, once, that progress will
// not be kept and where it would have gone.
TEST(Panels_CannotSave, TheFirstMenuTellsOnce) {
    struct Fixture : GameFlowFixture {
        void TestBody() override {}
    } f;
    f.SetUp();
    f.engine.setPrefs(std::make_unique<eng::PrefStore>("/proc"));
    f.engine.prefs().setInt("keyIsFirstTimeLaunch", 1);
    f.boot();
    for (int i = 0; i < 60 * 5 && !f.ui().canStartGame; ++i) f.frames(1);
    ASSERT_TRUE(f.ui().canStartGame);
    EXPECT_TRUE(f.ui().dialogGo.active());
    EXPECT_EQ(f.ui().dialogText.text(), "Progress cannot be saved: the game cannot write to /proc.");
    f.ui().DialogOk();
    EXPECT_FALSE(f.ui().dialogGo.active());
    f.ui().MenuReady();
    EXPECT_FALSE(f.ui().dialogGo.active()) << "once per launch";
}

TEST(Panels_CannotSave, AWritableFolderSaysNothing) {
    struct Fixture : GameFlowFixture {
        void TestBody() override {}
    } f;
    TestDir dir;
    f.SetUp();
    f.engine.setPrefs(std::make_unique<eng::PrefStore>(dir.path()));
    f.engine.prefs().setInt("keyIsFirstTimeLaunch", 1);
    f.boot();
    for (int i = 0; i < 60 * 5 && !f.ui().canStartGame; ++i) f.frames(1);
    EXPECT_FALSE(f.ui().dialogGo.active());
}

}  // namespace
