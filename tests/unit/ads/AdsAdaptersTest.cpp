#include <cstdlib>

#include "engine/platform/ScriptedAlphaAds.h"
#include "engine/platform/ScriptedBravoAds.h"
#include "engine/platform/ScriptedDeltaAds.h"
#include "src/ads/AdvertSettings.h"
#include "src/scenes/AdsScene.h"
#include "tests/unit/ads/AdsFixture.h"

namespace {

using Rewarded = Ads_Controller::Rewarded;
using Ads_Adapters = AdsFixture;

TEST(Ads_Setup, StartUpRegistersAlphasReceiverAndLoadsAheadOnAlphaAndBravo) {
    // A fresh launch: the adapters' set-up as it happens.
    eng::Engine e;
    auto& in = e.services().standIns();
    GameConfig config = GameConfig::Defaults();
    config.deltaAppId = "app-7";
    buildAdverts(e, config);
    e.frame({});
    EXPECT_TRUE(in.alpha->initialized());
    EXPECT_EQ(in.alpha->receiver(), "Alpha_Controller");
    EXPECT_TRUE(in.bravo->autoCache());
    EXPECT_TRUE(in.delta->initialized());
    // The comparison is exact and ordered, so a load by Charlie or Delta at start-up fails it too,
    // even though Delta is initialized by then.
    Lines loads;
    for (const auto& r : in.adScreen->loads())
        loads.push_back(std::string(eng::adNetworkName(r.network)) + " " + std::string(eng::adKindName(r.kind)));
    EXPECT_EQ(loads, (Lines{"Alpha interstitial", "Alpha rewarded", "Bravo interstitial", "Bravo rewarded"}));
    EXPECT_EQ(e.findAny("Ads_Controller")->children().size(), 5u);
}

TEST(Ads_Setup, TheAlphaKeyIsASettingTheEnvironmentOverridesAndTheLogNeverShows) {
    const std::string fileKey(86, 'f');
    // 43 + 2 + 41 makes 86 characters, the same length as fileKey, and it takes in the dash and
    // the underscore, which a well-formed key may hold.
    const std::string envKey = std::string(43, 'a') + "-_" + std::string(41, '9');
    GameConfig config = GameConfig::Defaults();
    config.alphaKey = fileKey;
    ::unsetenv(AdvertSettings::kAlphaKeyVariable);
    EXPECT_EQ(AdvertSettings::AlphaKey(config), fileKey);
    ::setenv(AdvertSettings::kAlphaKeyVariable, envKey.c_str(), 1);
    EXPECT_EQ(AdvertSettings::AlphaKey(config), envKey);
    ::setenv(AdvertSettings::kAlphaKeyVariable, "", 1);
    EXPECT_EQ(AdvertSettings::AlphaKey(config), fileKey) << "an empty variable does not count";

    // Each bad key breaks one rule: short-key has allowed characters but the wrong length, while
    // 85 letters plus an exclamation mark has the right length of 86 and a character that is not
    // allowed. A missing key is warned about as well.
    struct Case {
        std::string key;
        bool warned;
    } cases[] = {{envKey, false}, {"", true}, {"short-key", true}, {std::string(85, 'k') + "!", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Cleared before the engine exists, so that the lines scanned below come from this key's
        // start-up.
        eng::log().clear();
        ::setenv(AdvertSettings::kAlphaKeyVariable, c.key.c_str(), 1);
        // With the file's key empty, the environment variable is the one source left for the key.
        config.alphaKey = "";
        eng::Engine e;
        buildAdverts(e, config);
        e.frame({});
        // A malformed key is still handed to the network; the warning does not hold it back.
        EXPECT_EQ(e.services().standIns().alpha->keyGiven(), !c.key.empty());
        bool warned = false;
        for (const std::string& line : eng::log().lastLines(eng::log().size())) {
            // Searching for an empty string matches at position 0 in any line, so the check would
            // fail for the empty key without this guard.
            if (!c.key.empty()) {
                EXPECT_EQ(line.find(c.key), std::string::npos) << line;
            }
            // Searching backwards from position 0 makes this a starts-with test, and the or keeps
            // a warning found on an earlier line.
            warned |= line.rfind("Alpha: ", 0) == 0;
        }
        EXPECT_EQ(warned, c.warned);
    }
    ::unsetenv(AdvertSettings::kAlphaKeyVariable);
    EXPECT_TRUE(Alpha_Controller::IsWellFormedKey(envKey));
    // 87 characters: one too many is refused although each character is allowed.
    EXPECT_FALSE(Alpha_Controller::IsWellFormedKey(fileKey + "x"));
}

struct EventCase {
    Net network;
    eng::AdKind kind;
    eng::AdEnd end;
    Lines onShow;  // logged from the show to the frame after
    Lines onEnd;   // logged from the end to the frame after
};

// The lines are compared in order and in number. Bravo is expected to write the resume line twice
// for one advert, whereas Charlie's finished video writes none, so the rows cannot be made uniform
// without changing an adapter.
const EventCase kEventCases[] = {
    {Net::Alpha, eng::AdKind::Interstitial, eng::AdEnd::Finished, {}, {}},
    {Net::Alpha, eng::AdKind::Rewarded, eng::AdEnd::Finished, {"Video Began Stop All Sounds"}, {"Video End Resume All Sounds"}},
    {Net::Bravo,
     eng::AdKind::Interstitial,
     eng::AdEnd::Closed,
     {},
     {"Bravo_didDismissInterstitial: Default", "Video End Resume All Sounds", "Bravo_didCloseInterstitial: Default",
      "Video End Resume All Sounds"}},
    {Net::Bravo,
     eng::AdKind::Rewarded,
     eng::AdEnd::Finished,
     {"willDisplayVideo: Default", "Video Began Stop All Sounds"},
     {"Video End Resume All Sounds", "didCompleteRewardedVideo: reward 1 at location Default",
      "Bravo_didCloseRewardedVideo: Default", "Video End Resume All Sounds"}},
    {Net::Charlie, eng::AdKind::Interstitial, eng::AdEnd::Finished, {}, {}},
    {Net::Charlie,
     eng::AdKind::Rewarded,
     eng::AdEnd::Finished,
     {"Video Began Stop All Sounds"},
     {"Video completed - Offer a reward to the player"}},
    {Net::Delta, eng::AdKind::Interstitial, eng::AdEnd::Finished, {}, {}},
};

TEST_F(Ads_Adapters, EachNetworksEventsWriteTheirLinesAndEndTheVideo) {
    for (const EventCase& c : kEventCases) {
        bool rewarded = c.kind == eng::AdKind::Rewarded;
        SCOPED_TRACE(std::string(name(c.network)) + (rewarded ? " rewarded" : " interstitial"));
        ready(name(c.network), "all");
        // The network is set directly instead of by a check, so the show goes to the row's network
        // wherever the rotation stands.
        if (rewarded) ads().rewardedNetwork = c.network;
        else ads().interstitialNetwork = c.network;
        // Drops what came before the show, which leaves the row's own lines to compare.
        takeLog();
        if (rewarded) ads().Show_Rewarded(Rewarded::GameMode);
        else ads().Show_Interstitial();
        frames(1);
        Lines shown = takeLog();
        if (rewarded) shown.erase(shown.begin(), shown.begin() + 2);  // the mediator's own two lines
        EXPECT_EQ(shown, c.onShow);
        EXPECT_EQ(onScreen(), std::string(name(c.network)) + (rewarded ? " rewarded" : " interstitial"));
        screen().end(c.end);
        frames(1);
        EXPECT_EQ(takeLog(), c.onEnd);
    }
}

TEST_F(Ads_Adapters, CharlieLogsAShowThatFailsAndBravoKeepsOnlyTheRewardWhileOff) {
    // Charlie's rewarded placement holds nothing: the show fails and nothing is owed on screen.
    ads().rewardedNetwork = Net::Charlie;
    // Shown without a check first, since Has_Rewarded would not report a video here. The line
    // about stopping the sounds is still written before the failure.
    ads().Show_Rewarded(Rewarded::Coins);
    frames(1);
    EXPECT_EQ(takeLog(),
              (Lines{"Show Rewarded Here", "Show Ads From : Charlie", "Video Began Stop All Sounds", "Video failed to show"}));
    EXPECT_EQ(onScreen(), "");

    auto& sdk = engine.services().bravo();
    Bravo_Controller& bravo = *ads().Bravo;
    // Switching the object off drops the subscription to completed videos but keeps the one to
    // closed videos; switching it on again restores the first.
    bravo.gameObject().setActive(false);
    EXPECT_FALSE(sdk.isSubscribed(bravo, eng::BravoEvent::DidCompleteRewardedVideo));
    EXPECT_TRUE(sdk.isSubscribed(bravo, eng::BravoEvent::DidCloseRewardedVideo));
    bravo.gameObject().setActive(true);
    EXPECT_TRUE(sdk.isSubscribed(bravo, eng::BravoEvent::DidCompleteRewardedVideo));
}

TEST_F(Ads_Adapters, AlphasEventsGoToTheObjectOfItsNameAndAMissingOneOnlyLogs) {
    // The SDK's messages as it sends them: a text around the event's name.
    ads().rewardedNetwork = Net::Alpha;
    ready("Alpha", "rewarded");
    ads().Show_Rewarded(Rewarded::GameMode);
    frames(1);
    takeLog();
    // The message reaches the adapter within the call, so the log is read without a frame in
    // between. The adapter has to find the event's name inside the surrounding text.
    engine.sendMessage(engine.find("Alpha_Controller"), "onAlphaEventReceived", eng::Arg("evt:VIDEOSTOPPED;"));
    EXPECT_EQ(takeLog(), Lines{"Video End Resume All Sounds"});

    // The advert is still on screen when its receiver goes, so the events of its end find no
    // object of that name. The frame that follows lets the removal take effect.
    engine.destroy(engine.find("Alpha_Controller"));
    frames(1);
    screen().finish();
    frames(1);
    // The reward and the end of the video, both to nobody.
    EXPECT_EQ(takeLog(),
              (Lines{"SendMessage onAlphaEventReceived has no receiver!", "SendMessage onAlphaEventReceived has no receiver!"}));
}

}  // namespace
