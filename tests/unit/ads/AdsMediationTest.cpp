/*
 * Checks how the mediator picks a network, shows an advert there and pays for a finished video. A
 * Has_ check asks the network at the rotation index and then one fallback, and remembers where it
 * found an advert; a Show_ call plays on the remembered network and moves the index on by one.
 * Rewards come back through the adapters and are paid according to RewardedCondition, once for
 * each video that is owed. The table tests set the index and the remembered network by hand, and
 * the later ones run show, finish and one frame, because the events of the end need that frame to
 * arrive.
 */
#include <algorithm>

#include "tests/unit/ads/AdsFixture.h"

namespace {

using Rewarded = Ads_Controller::Rewarded;

// One row of a check: the rotation index and the stocked networks go in; the result, the
// remembered network, the log and the requested loads come out. A network asked twice during one
// check is listed twice in loadsAsked.
struct CheckCase {
    int index;
    std::vector<const char*> readyOn;  // networks holding an advert of the kind
    bool found;
    Net network;  // the network remembered afterwards (it starts at Delta to show a miss keeps it)
    Lines log;
    std::vector<const char*> loadsAsked;  // networks asked to load one during the check
};

// The fallback is fixed by index: 0 and 1 fall back to Charlie, 2 and 3 to Bravo. A network
// outside the pair is not asked even when it holds an advert, as in the second row for index 1,
// where Alpha is stocked and the check still misses. Indexes outside 0 to 3 find nothing, log
// nothing and load nothing.
const CheckCase kInterstitialCases[] = {
    {0, {"Alpha", "Charlie"}, true, Net::Alpha, {"Custom ads : Has Alpha Ad"}, {}},
    {0,
     {"Charlie", "Bravo"},
     true,
     Net::Charlie,
     {"Custom ads : Alpha Failed searching for charlie", "Custom ads : Has Charlie Ad as alpha alternate"},
     {"Alpha", "Alpha"}},
    {0, {"Bravo", "Delta"}, false, Net::Delta, {"Custom ads : Alpha Failed searching for charlie"}, {"Alpha", "Alpha"}},
    {1, {"Bravo"}, true, Net::Bravo, {"Custom ads : Has Bravo Ad"}, {}},
    {1,
     {"Charlie"},
     true,
     Net::Charlie,
     {"Custom ads : Bravo Failed searching for charlie", "Custom ads : Has Charlie Ad as Bravo alternate"},
     {"Bravo", "Bravo"}},
    {1, {"Alpha"}, false, Net::Delta, {"Custom ads : Bravo Failed searching for charlie"}, {"Bravo", "Bravo"}},
    {2, {"Charlie", "Bravo"}, true, Net::Charlie, {"Custom ads : Has Charlie Ad"}, {}},
    // Charlie loads by itself: nobody asks it.
    {2,
     {"Bravo"},
     true,
     Net::Bravo,
     {"Custom ads : Charlie Failed searching for Bravo", "Custom ads : Has Bravo Ad as Charlie alternate"},
     {}},
    {2, {"Alpha", "Delta"}, false, Net::Delta, {"Custom ads : Charlie Failed searching for Bravo"}, {"Bravo"}},
    {3, {"Delta"}, true, Net::Delta, {"Custom ads : Has Delta Ad"}, {}},
    {3,
     {"Bravo"},
     true,
     Net::Bravo,
     {"Custom ads : Delta Failed searching for Bravo", "Custom ads : Has Bravo Ad as Delta alternate"},
     {"Delta", "Delta"}},
    {3, {"Alpha", "Charlie"}, false, Net::Delta, {"Custom ads : Delta Failed searching for Bravo"}, {"Delta", "Delta", "Bravo"}},
    {4, {"Alpha", "Bravo", "Charlie", "Delta"}, false, Net::Delta, {}, {}},
    {-1, {"Alpha", "Bravo", "Charlie", "Delta"}, false, Net::Delta, {}, {}},
};

// The same pairs as for interstitials, but there are three rows because Delta serves no videos.
// Index 3 is therefore already outside the table and stays silent, with three networks stocked.
const CheckCase kRewardedCases[] = {
    {0, {"Alpha", "Charlie"}, true, Net::Alpha, {"Custom ads : Has Alpha Rewarded Ad"}, {}},
    {0,
     {"Charlie"},
     true,
     Net::Charlie,
     {"Custom ads : Alpha Failed searching for charlie Rewarded", "Custom ads : Has Charlie Rewarded Ad as alpha alternate"},
     {"Alpha", "Alpha"}},
    {0, {"Bravo"}, false, Net::Delta, {"Custom ads : Alpha Failed searching for charlie Rewarded"}, {"Alpha", "Alpha"}},
    {1, {"Bravo"}, true, Net::Bravo, {"Custom ads : Has Bravo Rewarded Ad"}, {}},
    {1,
     {"Charlie"},
     true,
     Net::Charlie,
     {"Custom ads : Bravo Failed searching for charlie Rewarded", "Custom ads : Has Charlie Rewarded Ad as Bravo alternate"},
     {"Bravo", "Bravo"}},
    {1, {"Alpha"}, false, Net::Delta, {"Custom ads : Bravo Failed searching for charlie Rewarded"}, {"Bravo", "Bravo"}},
    {2, {"Charlie"}, true, Net::Charlie, {"Custom ads : Has Charlie Rewarded Ad"}, {}},
    // Only the Alpha and Bravo rows load after a miss; Bravo's own check still loads on its miss.
    {2,
     {"Bravo"},
     true,
     Net::Bravo,
     {"Custom ads : Charlie Failed searching for Bravo Rewarded", "Custom ads : Has Bravo Rewarded Ad as Charlie alternate"},
     {}},
    {2, {"Alpha", "Delta"}, false, Net::Delta, {"Custom ads : Charlie Failed searching for Bravo Rewarded"}, {"Bravo"}},
    {3, {"Alpha", "Bravo", "Charlie"}, false, Net::Delta, {}, {}},
};

// Runs the rows one after another in a single scene, so each row first resets everything the check
// reads. The flag selects the interstitial or the rewarded half of the mediator's fields
// throughout; a new field compared here needs the same choice.
void RunChecks(AdsFixture& f, const CheckCase* cases, size_t n, bool interstitial) {
    const char* kind = interstitial ? "interstitial" : "rewarded";
    for (size_t i = 0; i < n; ++i) {
        const CheckCase& c = cases[i];
        SCOPED_TRACE(std::string(kind) + " case " + std::to_string(i) + " at index " + std::to_string(c.index));
        // Emptying the networks comes first, since the previous row's adverts would otherwise
        // satisfy this one. The records and the log are cleared after the stocking, so that what
        // remains belongs to the check.
        f.ready("all", "all", false);
        for (const char* net : c.readyOn) f.ready(net, kind);
        f.screen().clearRecords();
        f.takeLog();
        Ads_Controller& ads = f.ads();
        (interstitial ? ads.interstitialNetwork : ads.rewardedNetwork) = Net::Delta;
        (interstitial ? ads.CurrentInterstitialIndex : ads.CurrentRewardedIndex) = c.index;

        // The single call under test. Everything above prepares its input, and everything below
        // reads what it left behind.
        bool found = interstitial ? ads.Has_Interstitial() : ads.Has_Rewarded();

        EXPECT_EQ(found, c.found);
        EXPECT_EQ(interstitial ? ads.interstitialNetwork : ads.rewardedNetwork, c.network);
        EXPECT_EQ(f.takeLog(), c.log);
        Lines loads, expected;
        // A check for one kind must not request a load of the other kind, so the kind is compared
        // for each load and only the network names go into the list.
        for (const auto& r : f.screen().loads()) {
            EXPECT_EQ(r.kind, interstitial ? eng::AdKind::Interstitial : eng::AdKind::Rewarded);
            loads.emplace_back(eng::adNetworkName(r.network));
        }
        // Order and repeats count: for interstitials at index 3 with Delta and Bravo both empty,
        // the expected list is Delta, Delta, Bravo.
        for (const char* net : c.loadsAsked) expected.emplace_back(net);
        EXPECT_EQ(loads, expected);
        // A check never moves the rotation.
        EXPECT_EQ(interstitial ? ads.CurrentInterstitialIndex : ads.CurrentRewardedIndex, c.index);
    }
}

using Ads_Checks = AdsFixture;

TEST_F(Ads_Checks, InterstitialRowsAskTheFirstChoiceThenTheFallbackWithTheirLogLines) {
    RunChecks(*this, kInterstitialCases, std::size(kInterstitialCases), true);
}

TEST_F(Ads_Checks, RewardedRowsAskTheFirstChoiceThenTheFallbackWithTheirLogLines) {
    RunChecks(*this, kRewardedCases, std::size(kRewardedCases), false);
}

// Indexes 0 and 1 reach Charlie as the fallback and index 2 reaches it as the first choice, so the
// loop covers each way a rewarded check can ask Charlie.
TEST_F(Ads_Checks, ACharlieInterstitialIsNoPromiseOfAVideo) {
    // Charlie holds an interstitial only: no row may report a rewarded video on it.
    ready("Charlie", "interstitial");
    for (int index : {0, 1, 2}) {
        ads().CurrentRewardedIndex = index;
        EXPECT_FALSE(ads().Has_Rewarded()) << index;
    }
    ready("Charlie", "rewarded");
    // Bravo is empty here, so index 1 falls back to Charlie, which now does hold a video.
    ads().CurrentRewardedIndex = 1;
    ASSERT_TRUE(ads().Has_Rewarded());
    ads().Show_Rewarded(Rewarded::Coins);
    EXPECT_EQ(onScreen(), "Charlie rewarded");
}

// In development mode the rotation index is ignored: even 7, which lies outside both tables, is
// answered by Charlie.
TEST_F(Ads_Checks, TheDevelopmentEditorAlwaysGoesThroughCharlie) {
    engine.setDevelopmentMode(true);
    ready("all", "all");
    for (int index : {0, 1, 2, 3, 7}) {
        SCOPED_TRACE(index);
        ads().CurrentInterstitialIndex = index;
        ads().CurrentRewardedIndex = index;
        EXPECT_TRUE(ads().Has_Interstitial());
        EXPECT_TRUE(ads().Has_Rewarded());
        EXPECT_EQ(takeLog(), (Lines{"Custom ads : Has Charlie Ad", "Custom ads : Has Charlie Rewarded Ad"}));
        EXPECT_EQ(ads().interstitialNetwork, Net::Charlie);
        EXPECT_EQ(ads().rewardedNetwork, Net::Charlie);
    }
    // With Charlie empty the answer at index 0 is Bravo, although Alpha is stocked. The
    // development editor thus follows the row of index 2, fallback included, and not the row of
    // the current index.
    ready("Charlie", "all", false);
    ads().CurrentInterstitialIndex = 0;
    EXPECT_TRUE(ads().Has_Interstitial());
    EXPECT_EQ(ads().interstitialNetwork, Net::Bravo);
}

using Ads_Shows = AdsFixture;

// Traced through the loop: index 0 finds Alpha empty and falls back to Charlie, 1 gives Bravo, 2
// Charlie, 3 Delta, and then the index wraps to 0 and gives Charlie again. The fifth show leaves
// it at 1.
TEST_F(Ads_Shows, InterstitialsRotateThroughTheFourNetworksAndShowWhereTheCheckFoundOne) {
    // Alpha is empty: the first advert goes to Charlie and the next check starts with Bravo.
    ready("all", "interstitial");
    ready("Alpha", "interstitial", false);
    Lines shownOn;
    std::vector<int> indexes;
    for (int i = 0; i < 5; ++i) {
        // Noted before the show, because the show is what moves the index.
        indexes.push_back(ads().CurrentInterstitialIndex);
        ASSERT_TRUE(ads().Has_Interstitial()) << i;
        ads().Show_Interstitial();
        shownOn.push_back(onScreen());
        screen().finish();
        frames(1);
        // The show used up its advert, so the networks are stocked again each round. Alpha has to
        // be emptied afterwards, since stocking all of them fills it too.
        ready("all", "interstitial");
        ready("Alpha", "interstitial", false);
    }
    EXPECT_EQ(indexes, (std::vector<int>{0, 1, 2, 3, 0}));
    EXPECT_EQ(shownOn, (Lines{"Charlie interstitial", "Bravo interstitial", "Charlie interstitial", "Delta interstitial",
                              "Charlie interstitial"}));
    EXPECT_EQ(ads().CurrentInterstitialIndex, 1);
}

// Four shows cover one full turn and the wrap: indexes 0, 1, 2, 0 play on Alpha, Bravo, Charlie
// and Alpha, and the index ends at 1.
TEST_F(Ads_Shows, RewardedVideosRotateThroughThreeNetworksAndLogWhereTheyPlay) {
    ready("all", "rewarded");
    Lines shownOn;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(ads().Has_Rewarded()) << i;
        // Discards the line written by the check, so that the first two entries below are the
        // show's own.
        takeLog();
        ads().Show_Rewarded(Rewarded::GameMode);
        Lines log = takeLog();
        // Stops the test before the two entries are indexed if the show wrote fewer.
        ASSERT_GE(log.size(), 2u);
        EXPECT_EQ(log[0], "Show Rewarded Here");
        EXPECT_EQ(log[1], std::string("Show Ads From : ") + name(ads().rewardedNetwork));
        shownOn.push_back(onScreen());
        screen().finish();
        frames(1);
        ready("all", "rewarded");
    }
    EXPECT_EQ(shownOn, (Lines{"Alpha rewarded", "Bravo rewarded", "Charlie rewarded", "Alpha rewarded"}));
    EXPECT_EQ(ads().CurrentRewardedIndex, 1);
}

// The index moves with the call and not with the playback, so a network without an advert cannot
// hold the rotation in place.
TEST_F(Ads_Shows, AShowAdvancesTheRotationEvenWhenNothingCanPlay) {
    // Nothing checked: the remembered network is the initial Alpha, which holds nothing.
    ads().Show_Interstitial();
    ads().Show_Rewarded(Rewarded::Coins);
    EXPECT_EQ(onScreen(), "");
    EXPECT_EQ(ads().CurrentInterstitialIndex, 1);
    EXPECT_EQ(ads().CurrentRewardedIndex, 1);
    // Delta serves no videos: a rewarded show there plays nothing and owes nothing.
    ready("all", "rewarded");
    ads().rewardedNetwork = Net::Delta;
    ads().Show_Rewarded(Rewarded::Coins);
    EXPECT_EQ(onScreen(), "");
    // The condition is stored even though nothing plays. What prevents a later payment is the
    // empty debt, so the condition alone must not be read as a reward due.
    EXPECT_EQ(ads().RewardedCondition, Rewarded::Coins);
    EXPECT_FALSE(ads().rewardOwedBy().has_value());
    // The second rewarded show of this test, hence 2.
    EXPECT_EQ(ads().CurrentRewardedIndex, 2);
    EXPECT_TRUE(screen().shown().empty());
}

// Charlie is left out because it loads by itself. The network is set directly, so each adapter's
// own timer is measured without the mediator's checks asking for loads in between.
TEST_F(Ads_Shows, TheAdaptersLoadTheNextAdvertASecondAfterAShow) {
    for (const char* net : {"Alpha", "Bravo", "Delta"}) {
        SCOPED_TRACE(net);
        ready(net, "all");
        // net is a plain character pointer, so one side is wrapped in a string; comparing two
        // pointers would compare addresses and not the text.
        ads().interstitialNetwork = net == std::string("Alpha")   ? Net::Alpha
                                    : net == std::string("Bravo") ? Net::Bravo
                                                                  : Net::Delta;
        ads().Show_Interstitial();
        screen().finish();
        // Cleared after the show has ended, so that the one load counted below is the delayed one.
        screen().clearRecords();
        // 0.9 seconds falls just short of the delay and the further 0.2 takes it to 1.1, just past
        // it. Exactly one load must then have been asked for, of the kind that was shown.
        seconds(0.9);
        EXPECT_TRUE(screen().loads().empty());
        seconds(0.2);
        ASSERT_EQ(screen().loads().size(), 1u);
        EXPECT_EQ(eng::adNetworkName(screen().loads()[0].network), net);
        EXPECT_EQ(screen().loads()[0].kind, eng::AdKind::Interstitial);
    }
}

// ---- Rewards ----

struct Ads_Rewards : AdsFixture {
    // The base set-up has to run first: the texts are looked up in the booted scene and, if
    // absent, created under its Canvas.
    void SetUp() override {
        AdsFixture::SetUp();
        // Until the interface has its prompt panel, its texts are objects of these names.
        heading = promptText("PromptHeadingText");
        info = promptText("infoText");
    }
    // Both pointers belong to objects of the scene loaded in SetUp. A test that loads another
    // scene has to fetch them again before use.
    eng::Text* heading = nullptr;
    eng::Text* info = nullptr;
};

// The amount is doubled before it is paid and stops at 800. It starts at 25, so the first video
// pays 50, then 100, 200, 400 and 800, and the sixth pays 800 again. The message names the amount
// of the next video, which at the cap equals the one just paid.
TEST_F(Ads_Rewards, CoinVideosPayDoublingAmountsUpTo800AndPromiseTheNext) {
    struct Pay {
        int coins;
        const char* message;
    } pays[] = {
        {50, "You got 50 coins for free! Watch another ad to get 100 ^_^"},
        {100, "You got 100 coins for free! Watch another ad to get 200 ^_^"},
        {200, "You got 200 coins for free! Watch another ad to get 400 ^_^"},
        {400, "You got 400 coins for free! Watch another ad to get 800 ^_^"},
        {800, "You got 800 coins for free! Watch another ad to get 800 ^_^"},
        {800, "You got 800 coins for free! Watch another ad to get 800 ^_^"},
    };
    EXPECT_EQ(Ads_Controller::VIDEO_REWARD_AMOUNT, 25);
    // The videos alternate between the networks to show that they share one amount; a counter for
    // each network would pay 50 three times.
    const Net order[] = {Net::Alpha, Net::Bravo, Net::Charlie};
    int i = 0;
    for (const Pay& p : pays) {
        SCOPED_TRACE(i);
        int before = coins();
        showRewardedOn(order[i++ % 3], Rewarded::Coins);
        // The show's events have already arrived here, so starting a video is shown to pay
        // nothing.
        EXPECT_EQ(coins(), before) << "nothing before the end";
        screen().finish();
        frames(1);
        EXPECT_EQ(coins() - before, p.coins);
        // The new total is in the stored preferences as soon as the reward is paid, with no
        // separate save by the test.
        EXPECT_EQ(engine.prefs().getInt("currency", 0), coins());
        EXPECT_EQ(heading->text, "Congrats");
        EXPECT_EQ(info->text, p.message);
        EXPECT_EQ(ads().RewardedCondition, Rewarded::None);
    }
}

// The panel must still be up while the video runs, since the continue is given at its end. Paying
// it clears the condition just as a coin reward does.
TEST_F(Ads_Rewards, ARespawnVideoSwapsTheSaveMePanelForThePauseMenu) {
    ui().SaveMeMenu.setActive(true);
    showRewardedOn(Net::Bravo, Rewarded::Respawn);
    EXPECT_TRUE(ui().SaveMeMenu.active());
    screen().finish();
    frames(1);
    EXPECT_FALSE(ui().SaveMeMenu.active());
    EXPECT_TRUE(ui().PauseMenu.active());
    EXPECT_EQ(ads().RewardedCondition, Rewarded::None);
}

// What a network's SDK would send once more for a video it played (Charlie: the show numbered
// `show`, else its latest).
void RepeatReward(AdsFixture& f, Net n, int show = 0) {
    // Each network is repeated through the entry its adapter really uses: a message by object name
    // for Alpha, a direct callback for Bravo, and a numbered result for Charlie. Zero stands for
    // the latest show, so it cannot also be passed as a show number.
    switch (n) {
        case Net::Alpha:
            f.engine.sendMessage(f.engine.find("Alpha_Controller"), "onAlphaEventReceived", eng::Arg("REWARDAPPROVEDINFO"));
            break;
        case Net::Bravo:
            f.ads().Bravo->didCompleteRewardedVideo(eng::BravoAds::kDefaultLocation, 1);
            break;
        case Net::Charlie:
            f.ads().Charlie->HandleShowResult(eng::CharlieAds::ShowResult::Finished, show ? show : f.ads().Charlie->LastShow());
            break;
        case Net::Delta:
            break;
    }
}

TEST_F(Ads_Rewards, ARewardReportedTwiceForOneVideoPaysOnce) {
    for (Net n : {Net::Alpha, Net::Bravo, Net::Charlie}) {
        SCOPED_TRACE(name(n));
        int before = coins();
        // Worked out before the show as one doubling. From 25 that is 50; if the repeat were
        // accepted, it would double again and pay a further 100, so both the coins and the amount
        // would be off.
        int amount = Ads_Controller::VIDEO_REWARD_AMOUNT * 2;
        showRewardedOn(n, Rewarded::Coins);
        screen().finish();
        frames(1);
        RepeatReward(*this, n);
        frames(1);
        EXPECT_EQ(coins() - before, amount);
        EXPECT_EQ(Ads_Controller::VIDEO_REWARD_AMOUNT, amount);
    }
}

TEST_F(Ads_Rewards, ALateRepeatDoesNotPayForTheNextVideo) {
    // In the mixed pairs the late reward comes from a network other than the one now playing. In
    // the last pair the network is the same, and the show number is all that tells the two videos
    // apart.
    const std::pair<Net, Net> pairs[] = {
        {Net::Alpha, Net::Bravo},
        {Net::Bravo, Net::Charlie},
        {Net::Charlie, Net::Alpha},
        {Net::Charlie, Net::Charlie},  // Charlie numbers its shows
    };
    for (auto [first, second] : pairs) {
        SCOPED_TRACE(std::string(name(first)) + " then " + name(second));
        showRewardedOn(first, Rewarded::Coins);
        // Taken before the second show starts. Read later, it would be the second video's number
        // in the last pair, and the repeat would count as that video's real reward.
        int firstShow = ads().Charlie->LastShow();
        screen().finish();
        frames(1);
        int before = coins();
        // Read after the first video has paid, so it already includes that doubling, and a late
        // repeat must not move it again.
        int amount = Ads_Controller::VIDEO_REWARD_AMOUNT;
        // The next video is on, for a continue; the first one's reward comes again.
        showRewardedOn(second, Rewarded::Respawn);
        ui().SaveMeMenu.setActive(true);
        RepeatReward(*this, first, firstShow);
        frames(1);
        EXPECT_EQ(coins(), before);
        EXPECT_EQ(Ads_Controller::VIDEO_REWARD_AMOUNT, amount);
        EXPECT_TRUE(ui().SaveMeMenu.active()) << "the continue is not given before its video ends";
        EXPECT_EQ(ads().RewardedCondition, Rewarded::Respawn);
        // The real end still gives the continue, which shows that the ignored repeat did not use
        // up what the second video owes.
        screen().finish();
        frames(1);
        EXPECT_FALSE(ui().SaveMeMenu.active());
    }
}

// Skipping and closing early have the same outcome on each network. The resume line is expected in
// each row, so the game's sound comes back even when nothing is paid.
TEST_F(Ads_Rewards, AVideoSkippedOrClosedEarlyPaysNothing) {
    struct Case {
        Net network;
        eng::AdEnd end;
        Lines lines;  // what the video's end writes
    } cases[] = {
        {Net::Alpha, eng::AdEnd::Skipped, {"Video End Resume All Sounds"}},
        {Net::Alpha, eng::AdEnd::Closed, {"Video End Resume All Sounds"}},
        {Net::Bravo, eng::AdEnd::Skipped, {"Bravo_didCloseRewardedVideo: Default", "Video End Resume All Sounds"}},
        {Net::Bravo, eng::AdEnd::Closed, {"Bravo_didCloseRewardedVideo: Default", "Video End Resume All Sounds"}},
        {Net::Charlie, eng::AdEnd::Skipped, {"Video was skipped - Do NOT reward the player", "Video End Resume All Sounds"}},
        {Net::Charlie, eng::AdEnd::Closed, {"Video was skipped - Do NOT reward the player", "Video End Resume All Sounds"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(name(c.network) + std::string(c.end == eng::AdEnd::Skipped ? " skipped" : " closed"));
        int before = coins();
        showRewardedOn(c.network, Rewarded::Coins);
        // Removes the lines of the check and the show, leaving those of the end to compare.
        takeLog();
        screen().end(c.end);
        frames(1);
        EXPECT_EQ(coins(), before);
        EXPECT_EQ(takeLog(), c.lines);
        // The condition waits for the next rewarded show.
        EXPECT_EQ(ads().RewardedCondition, Rewarded::Coins);
    }
    // After six unpaid videos the amount is still 25, because the doubling belongs to the payment
    // and not to the show.
    EXPECT_EQ(Ads_Controller::VIDEO_REWARD_AMOUNT, 25);
}

// Sets by hand what the watch button would have set, then skips the video. Nothing moves the game
// on by itself: the panel stays up but inactive and the state stays Respawning, so the player's
// way out is the pause menu.
TEST_F(Ads_Rewards, AVideoThatNeverPaysLeavesTheContinueToThePauseMenu) {
    // The watch button's part: the offer stopped, the state Respawning, the video on.
    ready("all", "rewarded");
    ASSERT_TRUE(gc().CheckRewardedVideo());
    auto& saveMe = ui().SaveMeMenu;
    saveMe.setActive(true);
    saveMe.setInteractable(false);
    gc().CurrentGameState = GameController::CurrentState::Respawning;
    gc().RespawnDone = 1;
    ads().Show_Rewarded(Rewarded::Respawn);
    frames(1);
    screen().skip();
    // A full second instead of one frame, so that a continue given with a delay would be noticed
    // too.
    seconds(1);
    EXPECT_TRUE(saveMe.active());
    EXPECT_FALSE(saveMe.interactable());
    EXPECT_FALSE(ui().PauseMenu.active());
    EXPECT_EQ(gc().CurrentGameState, GameController::CurrentState::Respawning);
    EXPECT_EQ(ads().RewardedCondition, Rewarded::Respawn);

    // The way on: the back key pauses, Ready goes to the 3-2-1 countdown of the continue.
    eng::FrameInput back;
    back.backKey = true;
    // The back key works here because the advert is gone; while one is on screen, the overlay
    // takes it.
    engine.frame(back);
    EXPECT_TRUE(ui().PauseMenu.active());
    EXPECT_TRUE(GameController::isPaused);
    ui().ReadyBtn();
    // The countdown must lead back into the respawn, not into a fresh start, or the pending
    // continue would be lost.
    EXPECT_EQ(gc().After321State, GameController::_PlayerState::Respawning);
    EXPECT_TRUE(ui()._321.active());
}

TEST_F(Ads_Rewards, RewardsNobodyOwesPayNothing) {
    int before = coins();
    // The condition is set as if coins were due, so that the missing debt is the one thing left to
    // stop the payment.
    ads().RewardedCondition = Rewarded::Coins;
    RepeatReward(*this, Net::Alpha);
    RepeatReward(*this, Net::Bravo);
    RepeatReward(*this, Net::Charlie);
    frames(1);
    EXPECT_EQ(coins(), before);
    Lines log = takeLog();
    // Searched for within the log, since the other networks' repeats may write lines of their own.
    EXPECT_NE(std::find(log.begin(), log.end(), "Custom ads : reward from Bravo ignored, none is due"), log.end());
}

// The mediator outlives a scene loaded in single mode, while the game controller is replaced. Its
// reference therefore has to move to the new controller, or rewards would go to an object that has
// gone.
TEST_F(Ads_Rewards, TheMediatorStaysAcrossSceneChangesAndFollowsTheNewGameController) {
    Ads_Controller* before = &ads();
    // Kept for comparing addresses and not used as an object after the load.
    GameController* oldGc = &gc();
    engine.scenes().load(1, eng::LoadMode::Single);
    frames(3);
    ASSERT_EQ(Ads_Controller::instance, before);
    EXPECT_NE(&gc(), oldGc);
    EXPECT_EQ(ads().gameController.get(), &gc());
    EXPECT_NE(ads().Alpha.get(), nullptr);
    EXPECT_NE(AdvertOverlay::instance, nullptr);
    // Coins go to the player of the new scene.
    heading = promptText("PromptHeadingText");
    // Read after the scene change, so the difference is measured on the new scene's player. The 50
    // expected below is the starting 25 doubled once.
    int start = coins();
    showRewardedOn(Net::Alpha, Rewarded::Coins);
    screen().finish();
    frames(1);
    EXPECT_EQ(coins() - start, 50);
}

}  // namespace
