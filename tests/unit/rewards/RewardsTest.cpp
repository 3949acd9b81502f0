/*
 * Covers three reward features: the gift countdown, the two-step tap tutorial and desktop
 * notifications. The flow tests boot the game through the fixture, set the scripted clock by hand
 * and then run frames, since the countdown shows a new time only once a frame has passed. What the
 * gift remembers between starts lives in the preferences as a stamp, which the tests both read and
 * plant.
 */
#include <gtest/gtest.h>

#include "engine/platform/DesktopNotifications.h"
#include "engine/platform/ScriptedClock.h"
#include "src/rewards/GiftsController.h"
#include "src/tutorial/TutorialController.h"
#include "tests/unit/game/GameFlowFixture.h"

namespace {

// The text is two-digit minutes over two-digit seconds: 754 is 12 * 60 + 34, so "12\n34". A
// negative time such as -5 shows as zero.
TEST(Rewards_Gift, TheButtonShowsMinutesOverSeconds) {
    struct Case {
        int seconds;
        const char* text;
    } cases[] = {{300, "05\n00"}, {59, "00\n59"}, {754, "12\n34"}, {0, "00\n00"}, {9, "00\n09"}, {600, "10\n00"}, {-5, "00\n00"}};
    for (auto& c : cases) EXPECT_EQ(GiftsController::ConvertToMS(c.seconds), c.text) << c.seconds;
}

struct Rewards_Flow : GameFlowFixture {
    GiftsController& gift() { return *ui().giftsController; }
    eng::ScriptedClock& clock() { return *engine.services().standIns().clock; }
    // Stamps count seconds from kStampEpoch, not from the Unix epoch, so they can be compared with
    // the int preference.
    int stamp(std::int64_t utc) { return int(utc - GiftsController::kStampEpoch); }
};

TEST_F(Rewards_Flow, CollectingPaysOnceAndKeepsOneTicker) {
    boot();
    ASSERT_TRUE(gift().isActivated) << "a first start finds the gift ready";
    clock().set(1735700000);
    gift().CollectGift();
    gift().CollectGift();
    EXPECT_EQ(pd().currency, 50);
    EXPECT_EQ(engine.prefs().getInt("lastGiftCollectionTime"), stamp(1735700000));
    // Resuming and collecting never pile up tickers: one second takes one second off.
    gift().UpdateTimeReference();
    gift().UpdateTimeReference();
    clock().set(1735700001);
    frames(1);
    // One second after the collection, 300 - 1 = 299 seconds are left, which is 4 * 60 + 59.
    EXPECT_EQ(gift().remainingTime, 299);
    EXPECT_EQ(gift().timeText.text(), "04\n59");
    clock().set(1735700300);
    frames(1);
    EXPECT_TRUE(gift().isActivated);
    EXPECT_EQ(gift().timeText.text(), "00\n00") << "the last tick writes 00 over 00 as it hides the text";
    EXPECT_FALSE(gift().timeText.active());
}

TEST_F(Rewards_Flow, TheWaitIsNeverLongerThanFiveMinutes) {
    // Collected "tomorrow" by a clock that was a day ahead.
    engine.prefs().setInt("lastGiftCollectionTime", stamp(eng::ScriptedClock::kDefaultStart + 86400));
    // The stamp is planted before boot so that start-up meets it. Taken as it stands, it would
    // mean a wait of 86400 + 300 seconds.
    boot();
    EXPECT_EQ(gift().remainingTime, 300);
    // The stored stamp is pulled back too, so the next start does not meet the future time again.
    // The extra second allows for time passing during boot.
    EXPECT_LE(engine.prefs().getInt("lastGiftCollectionTime"), stamp(eng::ScriptedClock::kDefaultStart) + 1);
}

TEST_F(Rewards_Flow, TheStepCounterCountsTapsThenRingsOnceStarted) {
    boot();
    auto& t = *TutorialController::instance;
    t.UpdateTutorial();
    EXPECT_EQ(t.tutorialTaps, 0) << "nothing before it is started";
    t.StartTutorial();
    EXPECT_EQ(t.tutText.text(), "0/5");
    EXPECT_TRUE(t.tut1Holder.active());
    // The fifth tap ends the first step, and the counter starts again at "0/5" for the second.
    for (int i = 0; i < 5; ++i) t.UpdateTutorial();
    EXPECT_EQ(t.tut_Step, 1);
    EXPECT_FALSE(t.tut1Holder.active());
    EXPECT_EQ(t.tutText.text(), "0/5");
    for (int i = 0; i < 4; ++i) t.UpdateTutorial();
    EXPECT_EQ(t.tutText.text(), "4/5");
    t.UpdateTutorial();
    EXPECT_EQ(t.tut_Step, 0) << "cleared once both steps are through";
    EXPECT_FALSE(t.tutText.active());
}

TEST(Rewards_DesktopNotifications, ShowsWhatFallsDueThroughTheToolAndRecordsTheRest) {
    // "true" is the standard command that does nothing and succeeds, so the test counts as shown
    // without putting anything on the screen.
    eng::DesktopNotifications withTool("true");
    ASSERT_TRUE(withTool.canShow());
    // A delay of 0 is due at the first update, while the one of 3600 seconds stays pending.
    withTool.schedule("Twirqs", "Come back and collect more coins!", 0, eng::NotificationIcon::Clock, {0, 0.6f, 1, 1});
    withTool.schedule("Twirqs", "later", 3600, eng::NotificationIcon::Bell, {0, 0.6f, 1, 1});
    withTool.update(1.0 / 60);
    EXPECT_EQ(withTool.shownCount(), 1);
    EXPECT_EQ(withTool.scheduled().size(), 2u) << "still recorded";
    withTool.cancelAll();
    withTool.update(1.0 / 60);
    EXPECT_EQ(withTool.shownCount(), 1);
    EXPECT_TRUE(withTool.scheduled().empty());

    eng::DesktopNotifications without("no-such-notification-tool");
    EXPECT_FALSE(without.canShow());
    without.schedule("Twirqs", "x", 0, eng::NotificationIcon::Heart, {0, 0.6f, 1, 1});
    without.update(1.0 / 60);
    EXPECT_EQ(without.shownCount(), 0);
    EXPECT_EQ(without.scheduled().size(), 1u);
}

}  // namespace
