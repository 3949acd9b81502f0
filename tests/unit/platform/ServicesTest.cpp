/*
 * Tests the whole set of platform services as one object, in its scripted and its desktop form,
 * and the app platform on its own. The game's calls go in through Services, the script's through
 * standIns(), and stateJson() gives a snapshot of what was recorded. Scripted answers arrive
 * during update, whereas the worker-thread mode of the dependency check answers without it, so
 * that test waits on an atomic flag.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/platform/ScriptedAdScreen.h"
#include "engine/platform/ScriptedAlphaAds.h"
#include "engine/platform/ScriptedAppPlatform.h"
#include "engine/platform/ScriptedGameServices.h"
#include "engine/platform/ScriptedNetwork.h"
#include "engine/platform/ScriptedNotifications.h"
#include "engine/platform/ScriptedShareSheet.h"
#include "engine/platform/ScriptedSocialSdk.h"
#include "engine/platform/Services.h"

using namespace eng;
using nlohmann::json;

// Makes one call or more on most services, runs a single update, then compares the dump with what
// was asked for.
TEST(Platform_Services, ScriptedSetDrivesAnswersFromUpdateAndDumpsItsRecords) {
    Services s = Services::scripted();
    const auto& in = s.standIns();

    s.notifications().schedule("Twirqs", "Come back and collect more coins!", 120, NotificationIcon::Clock, Color(0, 0.6f, 1, 1));
    s.shareSheet().share("Twirqs", "OMG, I scored 37", "Share via...");
    s.urls().open("https://example.com/store");
    in.gameServices->setSignedIn(true);
    // The reports pass nullptr for the answer, so a caller with no interest in the result is
    // accepted and the report is still recorded.
    s.gameServices().reportProgress("a1", 100, nullptr);
    s.gameServices().reportScore("l1", 12, nullptr);
    in.alpha->setReady(AdKind::Interstitial, true);
    s.alpha().show(AdKind::Interstitial);
    s.alpha().load(AdKind::Rewarded);

    bool socialDone = false;
    // Starts at a value other than the scripted one, so that Missing can come only from the
    // callback.
    DependencyStatus status = DependencyStatus::Failed;
    in.appPlatform->setStatus(DependencyStatus::Missing);
    s.appPlatform().checkAndFixDependencies([&](DependencyStatus st) { status = st; });
    s.social().init([&] { socialDone = true; }, nullptr);
    // The answer must not come inside init; the update below delivers it.
    EXPECT_FALSE(socialDone);
    s.update(1.0 / 60);
    EXPECT_TRUE(socialDone);
    EXPECT_TRUE(s.social().isInitialized());
    EXPECT_EQ(status, DependencyStatus::Missing);

    json dump = s.stateJson();
    // The colour is checked apart and then erased because 0.6f widens to about 0.60000002 as a
    // double, which would not equal 0.6 in an exact JSON comparison. It is copied first, so
    // erasing the key leaves the copy intact.
    json colour = dump["notifications"][0]["colour"];
    ASSERT_EQ(colour.size(), 4u);
    EXPECT_NEAR(colour[1].get<double>(), 0.6, 1e-6);
    dump["notifications"][0].erase("colour");
    EXPECT_EQ(dump["notifications"], json::parse(R"([{"title":"Twirqs","text":"Come back and collect more coins!",
                                                    "delay":120.0,"icon":"clock"}])"));
    EXPECT_EQ(dump["shares"][0]["title"], "Share via...");
    EXPECT_EQ(dump["urls"], json::parse(R"(["https://example.com/store"])"));
    EXPECT_EQ(dump["achievements"], json::parse(R"([{"id":"a1","progress":100.0}])"));
    EXPECT_EQ(dump["leaderboards"], json::parse(R"([{"id":"l1","score":12}])"));
    EXPECT_EQ(dump["ads"]["shown"], json::parse(R"([{"network":"Alpha","kind":"interstitial"}])"));
    EXPECT_EQ(dump["ads"]["loads"], json::parse(R"([{"network":"Alpha","kind":"rewarded"}])"));
    EXPECT_EQ(dump["ads"]["onScreen"]["network"], "Alpha");
    EXPECT_EQ(dump["network"], true);

    s.notifications().cancelAll();
    in.network->setReachable(false);
    in.adScreen->close();
    // The earlier dump is a copy of the state at that moment, so the changes show only in a new
    // one.
    dump = s.stateJson();
    EXPECT_TRUE(dump["notifications"].empty());
    EXPECT_EQ(dump["network"], false);
    EXPECT_TRUE(dump["ads"]["onScreen"].is_null());
}

TEST(Platform_Services, DesktopSetUsesClipboardAndHonoursOffline) {
    std::string clipboard;
    DesktopServiceOptions options;
    options.offline = true;
    // Stands in for the system clipboard and returns true for "copied". It writes to a local by
    // reference, so that string is declared before the services that call it.
    options.clipboard = [&](std::string_view text) {
        clipboard = text;
        return true;
    };
    Services s = Services::desktop(options);
    EXPECT_FALSE(s.network().isReachable());
    EXPECT_FALSE(s.alpha().isReady(AdKind::Rewarded));
    EXPECT_EQ(s.standIns().clock, nullptr);  // the real clock
    EXPECT_GT(s.clock().utcSeconds(), 1'700'000'000);
    s.shareSheet().share("Twirqs", "text to share", "Share via...");
    EXPECT_EQ(clipboard, "text to share");
    EXPECT_EQ(s.stateJson()["shares"].size(), 1u);

    Services online = Services::desktop();
    EXPECT_TRUE(online.network().isReachable());
    // No setReady is needed here: an online desktop set has adverts from the start, while the
    // offline one above has none.
    EXPECT_TRUE(online.charlie().isReady());
    // A desktop advert ends by itself.
    online.charlie().show();
    // Four seconds of frames with no end command, so the advert has to close through its own
    // length.
    for (int i = 0; i < 60 * 4; ++i) online.update(1.0 / 60);
    EXPECT_FALSE(online.standIns().adScreen->busy());
}

TEST(Platform_Services, AShareSaysCopiedOnlyWhenTheClipboardTookIt) {
    for (bool works : {true, false}) {
        DesktopServiceOptions options;
        options.clipboard = [works](std::string_view) { return works; };
        Services s = Services::desktop(options);
        s.shareSheet().share("Twirqs", "text to share", "Share via...");
        ASSERT_NE(s.standIns().shareSheet, nullptr);
        // The share is recorded whether or not the clipboard took it; only the copied flag
        // differs.
        ASSERT_EQ(s.standIns().shareSheet->shares().size(), 1u);
        EXPECT_EQ(s.standIns().shareSheet->shares()[0].copied, works);
    }
}

TEST(Platform_Services, DependencyCheckMayAnswerOnAnotherThread) {
    ScriptedAppPlatform platform;
    platform.setAnswerOnWorkerThread(true);
    std::atomic<bool> answered{false};
    std::thread::id answeredOn;
    platform.checkAndFixDependencies([&](DependencyStatus) {
        // The id is a plain variable, so it must be written before the atomic flag: a thread that
        // sees the flag set then also sees the id.
        answeredOn = std::this_thread::get_id();
        answered = true;
    });
    // Polls for at least a second before giving up, and stops as soon as the answer is in.
    for (int i = 0; i < 1000 && !answered; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(answered);
    EXPECT_NE(answeredOn, std::this_thread::get_id());
}
