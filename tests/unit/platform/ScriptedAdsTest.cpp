/*
 * Drives four scripted advert networks through the calls a game would make and checks the events
 * that come back. An AdsRig subscribes to the networks and turns each event into a line of text in
 * one shared list, so order across networks can be compared as well as content. The tests play two
 * parts: show and load go through the game's side, while setReady, setFill and the advert screen's
 * end commands are the script's side. A show or an end only queues its events; they arrive when
 * frames() calls Services::update, so a test must run a frame before it takes the lines.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/BravoListener.h"
#include "engine/platform/ScriptedAdScreen.h"
#include "engine/platform/ScriptedAlphaAds.h"
#include "engine/platform/ScriptedBravoAds.h"
#include "engine/platform/ScriptedCharlieAds.h"
#include "engine/platform/ScriptedDeltaAds.h"
#include "engine/platform/Services.h"

using namespace eng;

namespace {

// Load times and advert lengths are given in seconds while the tests count frames, so 30 frames
// are half a second and 60 are one second.
constexpr double kFrame = 1.0 / 60.0;

// Turns Bravo's listener calls into lines such as "Bravo:didCompleteRewardedVideo(Default,1)". It
// writes through a pointer that starts null and is not checked, so out has to be set before the
// first event is delivered, and the vector behind it must still exist whenever one arrives.
struct BravoRecorder : BravoListener {
    std::vector<std::string>* out = nullptr;
    void add(const std::string& s) { out->push_back("Bravo:" + s); }
    void didCompleteRewardedVideo(std::string_view loc, int reward) override {
        add("didCompleteRewardedVideo(" + std::string(loc) + "," + std::to_string(reward) + ")");
    }
    void didCloseInterstitial(std::string_view loc) override { add("didCloseInterstitial(" + std::string(loc) + ")"); }
    void didCloseRewardedVideo(std::string_view loc) override { add("didCloseRewardedVideo(" + std::string(loc) + ")"); }
    void didDismissInterstitial(std::string_view loc) override { add("didDismissInterstitial(" + std::string(loc) + ")"); }
    void willDisplayVideo(std::string_view loc) override { add("willDisplayVideo(" + std::string(loc) + ")"); }
};

// The four networks through their own APIs, every event written down as a line.
struct AdsRig {
    // Has to stay above the reference below, because members are initialised in order of
    // declaration and that reference is taken from this object.
    Services services = Services::scripted();
    // The script's handle on the same networks that services offers to the game: a change made
    // here shows up in the answers given there.
    const Services::StandIns& in = services.standIns();
    std::vector<std::string> events;
    BravoRecorder bravo;

    // Hooks up Alpha, Bravo and Delta for the life of the rig; Charlie takes its callback with
    // each show instead. The handlers capture this, so a rig must stay where it was built and not
    // be copied or moved.
    AdsRig() {
        // The message name and its argument both go into the line: "onAlphaEventReceived" with
        // "VIDEOBEGAN" becomes "Alpha:onAlphaEventReceived(VIDEOBEGAN)", which is the form the
        // kAlpha expectations are built in.
        services.alpha().setEventReceiver("Alpha_Controller", [this](std::string_view msg, std::string_view arg) {
            events.push_back("Alpha:" + std::string(msg) + "(" + std::string(arg) + ")");
        });
        bravo.out = &events;
        // Bravo delivers by subscription, one event at a time. A further override in BravoRecorder
        // would stay silent until its event is added to this list.
        for (BravoEvent e : {BravoEvent::DidCompleteRewardedVideo, BravoEvent::DidCloseInterstitial,
                             BravoEvent::DidCloseRewardedVideo, BravoEvent::DidDismissInterstitial, BravoEvent::WillDisplayVideo})
            services.bravo().subscribe(bravo, e);
        for (AdKind k : {AdKind::Interstitial, AdKind::Rewarded}) {
            // Taken by reference so that the assignments reach the network's own handlers; with a
            // copy they would be lost at the end of the loop body.
            DeltaAds::Handlers& h = services.delta().handlers(k);
            h.onLoaded = [this] { events.push_back("Delta:onLoaded"); };
            h.onFailedToLoad = [this](std::string_view e) { events.push_back("Delta:onFailedToLoad(" + std::string(e) + ")"); };
            h.onOpening = [this] { events.push_back("Delta:onOpening"); };
            h.onClosed = [this] { events.push_back("Delta:onClosed"); };
            // The amount arrives as a double and is cut to an int, since std::to_string(1.0) would
            // give "1.000000" where the table expects "coins,1".
            h.onRewarded = [this](std::string_view type, double amount) {
                events.push_back("Delta:onRewarded(" + std::string(type) + "," + std::to_string(int(amount)) + ")");
            };
        }
    }

    // Picks the script's side of a network, so that one test body can set up whichever network it
    // is looping over.
    ScriptedAdNetwork& net(AdNetwork n) {
        switch (n) {
            case AdNetwork::Alpha:
                return *in.alpha;
            case AdNetwork::Bravo:
                return *in.bravo;
            case AdNetwork::Charlie:
                return *in.charlie;
            case AdNetwork::Delta:
                return *in.delta;
        }
        // An enum variable may hold a value outside its enumerators, so the function still needs a
        // return after the switch.
        return *in.alpha;
    }
    // Charlie is addressed by placement name where the others take an AdKind, so the kind is
    // translated here for both isReady and show.
    static std::string_view charliePlacement(AdKind k) {
        return k == AdKind::Interstitial ? CharlieAds::kDefaultPlacement : ScriptedCharlieAds::kRewardedPlacement;
    }
    // Asks through the game's own interface, not the script's, so a test that calls setReady and
    // then this checks that the two sides agree.
    bool isReady(AdNetwork n, AdKind k) {
        switch (n) {
            case AdNetwork::Alpha:
                return services.alpha().isReady(k);
            case AdNetwork::Bravo:
                return services.bravo().isReady(k, BravoAds::kDefaultLocation);
            case AdNetwork::Charlie:
                return services.charlie().isReady(charliePlacement(k));
            case AdNetwork::Delta:
                return services.delta().isLoaded(k);
        }
        return false;
    }
    void load(AdNetwork n, AdKind k) {
        switch (n) {
            case AdNetwork::Alpha:
                services.alpha().load(k);
                break;
            case AdNetwork::Bravo:
                services.bravo().load(k, BravoAds::kDefaultLocation);
                break;
            case AdNetwork::Charlie:
                break;  // loads by itself
            case AdNetwork::Delta:
                services.delta().load(k, "unit");
                break;
        }
    }
    void show(AdNetwork n, AdKind k) {
        switch (n) {
            case AdNetwork::Alpha:
                services.alpha().show(k);
                break;
            case AdNetwork::Bravo:
                services.bravo().show(k, BravoAds::kDefaultLocation);
                break;
            case AdNetwork::Charlie:
                // The outcome comes through this callback rather than a standing handler, and it
                // also reports a show that could not start, as "Charlie:Failed".
                services.charlie().show(charliePlacement(k), [this](CharlieAds::ShowResult r) {
                    // Indexed by the numeric value of ShowResult, so the names must keep the order
                    // of that enum.
                    static const char* names[] = {"Finished", "Skipped", "Failed"};
                    events.push_back(std::string("Charlie:") + names[static_cast<int>(r)]);
                });
                break;
            case AdNetwork::Delta:
                services.delta().show(k);
                break;
        }
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) services.update(kFrame);
    }
    // Hands over the lines gathered so far and leaves the list empty, so each check sees just what
    // came since the previous take().
    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(events);
        return out;
    }
};

using Lines = std::vector<std::string>;

// One advert from show to end: onShow holds the lines due on the frame after the show, onEnd those
// due on the frame after the script ends it. An empty list means that nothing may arrive, as it is
// compared exactly.
struct EventCase {
    AdNetwork network;
    AdKind kind;
    AdEnd end;
    Lines onShow;
    Lines onEnd;
};

// Must be defined before the table, whose rows read it while they are being built at start-up.
const std::string kAlpha = "Alpha:onAlphaEventReceived";

// A reward line appears in the Finished rows alone, and there it comes before the closing line.
// Charlie has no line for the opening and reports a closed rewarded advert as Skipped, the same as
// a skipped one.
const EventCase kEventCases[] = {
    {AdNetwork::Alpha, AdKind::Interstitial, AdEnd::Finished, {kAlpha + "(INTERSTITIALSHOWN)"}, {kAlpha + "(INTERSTITIALDISMISSED)"}},
    {AdNetwork::Alpha, AdKind::Interstitial, AdEnd::Closed, {kAlpha + "(INTERSTITIALSHOWN)"}, {kAlpha + "(INTERSTITIALDISMISSED)"}},
    {AdNetwork::Alpha,
     AdKind::Rewarded,
     AdEnd::Finished,
     {kAlpha + "(VIDEOBEGAN)"},
     {kAlpha + "(REWARDAPPROVEDINFO)", kAlpha + "(VIDEOSTOPPED)"}},
    {AdNetwork::Alpha, AdKind::Rewarded, AdEnd::Skipped, {kAlpha + "(VIDEOBEGAN)"}, {kAlpha + "(VIDEOSTOPPED)"}},
    {AdNetwork::Alpha, AdKind::Rewarded, AdEnd::Closed, {kAlpha + "(VIDEOBEGAN)"}, {kAlpha + "(VIDEOSTOPPED)"}},

    {AdNetwork::Bravo,
     AdKind::Interstitial,
     AdEnd::Finished,
     {},
     {"Bravo:didDismissInterstitial(Default)", "Bravo:didCloseInterstitial(Default)"}},
    {AdNetwork::Bravo,
     AdKind::Interstitial,
     AdEnd::Skipped,
     {},
     {"Bravo:didDismissInterstitial(Default)", "Bravo:didCloseInterstitial(Default)"}},
    {AdNetwork::Bravo,
     AdKind::Rewarded,
     AdEnd::Finished,
     {"Bravo:willDisplayVideo(Default)"},
     {"Bravo:didCompleteRewardedVideo(Default,1)", "Bravo:didCloseRewardedVideo(Default)"}},
    {AdNetwork::Bravo, AdKind::Rewarded, AdEnd::Skipped, {"Bravo:willDisplayVideo(Default)"}, {"Bravo:didCloseRewardedVideo(Default)"}},
    {AdNetwork::Bravo, AdKind::Rewarded, AdEnd::Closed, {"Bravo:willDisplayVideo(Default)"}, {"Bravo:didCloseRewardedVideo(Default)"}},

    {AdNetwork::Charlie, AdKind::Interstitial, AdEnd::Finished, {}, {"Charlie:Finished"}},
    {AdNetwork::Charlie, AdKind::Rewarded, AdEnd::Finished, {}, {"Charlie:Finished"}},
    {AdNetwork::Charlie, AdKind::Rewarded, AdEnd::Skipped, {}, {"Charlie:Skipped"}},
    {AdNetwork::Charlie, AdKind::Rewarded, AdEnd::Closed, {}, {"Charlie:Skipped"}},

    {AdNetwork::Delta, AdKind::Interstitial, AdEnd::Finished, {"Delta:onOpening"}, {"Delta:onClosed"}},
    {AdNetwork::Delta, AdKind::Interstitial, AdEnd::Closed, {"Delta:onOpening"}, {"Delta:onClosed"}},
    {AdNetwork::Delta, AdKind::Rewarded, AdEnd::Finished, {"Delta:onOpening"}, {"Delta:onRewarded(coins,1)", "Delta:onClosed"}},
    {AdNetwork::Delta, AdKind::Rewarded, AdEnd::Skipped, {"Delta:onOpening"}, {"Delta:onClosed"}},
};

std::string describe(const EventCase& c) {
    // Indexed by the numeric value of AdEnd, so the order must follow that enum.
    static const char* ends[] = {"finish", "skip", "close"};
    return std::string(adNetworkName(c.network)) + " " + std::string(adKindName(c.kind)) + " " + ends[static_cast<int>(c.end)];
}

}  // namespace

TEST(Platform_ScriptedAds, EachNetworkSendsItsOwnEventsOnTheNextFrames) {
    for (const EventCase& c : kEventCases) {
        SCOPED_TRACE(describe(c));
        // A fresh rig for each row keeps lines and history apart; the check further down that
        // shown() holds exactly one advert depends on it.
        AdsRig rig;
        rig.net(c.network).setReady(c.kind, true);
        ASSERT_TRUE(rig.isReady(c.network, c.kind));
        rig.show(c.network, c.kind);
        EXPECT_TRUE(rig.events.empty()) << "an event came inside the show call";
        // Fatal on purpose, because the next line dereferences current(), which needs an advert on
        // screen.
        ASSERT_TRUE(rig.in.adScreen->busy());
        EXPECT_EQ(rig.in.adScreen->current()->network, c.network);
        EXPECT_FALSE(rig.isReady(c.network, c.kind)) << "the advert shown is used up";
        rig.frames(1);
        EXPECT_EQ(rig.take(), c.onShow);

        // The screen is free as soon as end() returns, but the network's closing events wait for
        // the next update.
        ASSERT_TRUE(rig.in.adScreen->end(c.end));
        EXPECT_FALSE(rig.in.adScreen->busy());
        EXPECT_TRUE(rig.events.empty()) << "an event came inside the script's command";
        rig.frames(1);
        EXPECT_EQ(rig.take(), c.onEnd);

        ASSERT_EQ(rig.in.adScreen->shown().size(), 1u);
        EXPECT_EQ(rig.in.adScreen->shown()[0].kind, c.kind);
        EXPECT_FALSE(rig.in.adScreen->end(AdEnd::Finished)) << "nothing left on screen";
    }
}

TEST(Platform_ScriptedAds, ReadyAndEmptyPerNetworkAndKind) {
    AdsRig rig;
    for (AdNetwork n : {AdNetwork::Alpha, AdNetwork::Bravo, AdNetwork::Charlie, AdNetwork::Delta}) {
        SCOPED_TRACE(std::string(adNetworkName(n)));
        EXPECT_FALSE(rig.isReady(n, AdKind::Interstitial)) << "scripted networks start empty";
        EXPECT_FALSE(rig.isReady(n, AdKind::Rewarded));
        rig.net(n).setReady(AdKind::Rewarded, true);
        EXPECT_TRUE(rig.isReady(n, AdKind::Rewarded));
        EXPECT_FALSE(rig.isReady(n, AdKind::Interstitial));
        rig.net(n).setReady(AdKind::Rewarded, false);
        EXPECT_FALSE(rig.isReady(n, AdKind::Rewarded));
        // Showing what is not there puts nothing on screen.
        rig.show(n, AdKind::Rewarded);
        EXPECT_FALSE(rig.in.adScreen->busy());
    }
    // The four failed shows above all share this one frame, so the list taken next covers every
    // network at once.
    rig.frames(1);
    // Only Charlie tells a show that could not happen.
    EXPECT_EQ(rig.take(), Lines{"Charlie:Failed"});
    EXPECT_TRUE(rig.in.adScreen->shown().empty());
    EXPECT_FALSE(rig.services.charlie().isReady("someOtherPlacement"));
}

TEST(Platform_ScriptedAds, LoadsTakeTheirTimeAndFindWhatFillAllows) {
    for (AdNetwork n : {AdNetwork::Alpha, AdNetwork::Bravo, AdNetwork::Delta}) {
        SCOPED_TRACE(std::string(adNetworkName(n)));
        AdsRig rig;
        ScriptedAdNetwork& net = rig.net(n);
        // Half a second is 30 frames. The checks stand at 29 frames (about 0.483 s) and 31 (about
        // 0.517 s), which leaves a frame on either side for rounding in the summed frame times.
        net.setLoadTime(AdKind::Interstitial, 0.5);
        net.setFill(AdKind::Interstitial, true);
        rig.load(n, AdKind::Interstitial);
        EXPECT_TRUE(net.loading(AdKind::Interstitial));
        rig.frames(29);
        EXPECT_FALSE(rig.isReady(n, AdKind::Interstitial)) << "ready before the load time";
        rig.frames(2);
        EXPECT_TRUE(rig.isReady(n, AdKind::Interstitial));
        if (n == AdNetwork::Delta) {
            // Taking the line here also clears it, so the second take() below sees the failed load
            // alone.
            EXPECT_EQ(rig.take(), Lines{"Delta:onLoaded"});
        }

        // Without fill a load ends with nothing.
        net.setReady(AdKind::Interstitial, false);
        rig.load(n, AdKind::Interstitial);
        // 40 frames are about 0.67 s, past the half second load time, so the load has ended and is
        // not merely still running.
        rig.frames(40);
        EXPECT_FALSE(rig.isReady(n, AdKind::Interstitial));
        EXPECT_FALSE(net.loading(AdKind::Interstitial));
        if (n == AdNetwork::Delta) {
            EXPECT_EQ(rig.take(), Lines{"Delta:onFailedToLoad(No fill)"});
        }

        // Both requests are on record, the one that found an advert and the one that did not.
        ASSERT_EQ(rig.in.adScreen->loads().size(), 2u);
        EXPECT_EQ(rig.in.adScreen->loads()[0].network, n);
    }
}

TEST(Platform_ScriptedAds, ReloadAfterShowForCharlieAndBravoWithAutoCache) {
    AdsRig rig;
    rig.services.bravo().setAutoCacheAds(true);
    for (AdNetwork n : {AdNetwork::Bravo, AdNetwork::Charlie, AdNetwork::Alpha}) {
        SCOPED_TRACE(std::string(adNetworkName(n)));
        ScriptedAdNetwork& net = rig.net(n);
        net.setReady(AdKind::Rewarded, true);
        // With no load time, a network that reloads by itself has its next advert within the two
        // frames below.
        net.setLoadTime(AdKind::Rewarded, 0);
        rig.show(n, AdKind::Rewarded);
        rig.in.adScreen->finish();
        rig.frames(2);
        // Bravo, with auto-caching on, and Charlie are ready again without a load call; Alpha
        // stays empty until it is asked.
        EXPECT_EQ(rig.isReady(n, AdKind::Rewarded), n != AdNetwork::Alpha);
    }
    EXPECT_TRUE(rig.in.adScreen->loads().empty()) << "the SDKs' own reloads are not the game's loads";
}

TEST(Platform_ScriptedAds, OneAdvertOnScreenAtATimeAndLengthEndsIt) {
    AdsRig rig;
    rig.in.alpha->setReady(AdKind::Rewarded, true);
    rig.in.charlie->setReady(AdKind::Rewarded, true);
    // With a length set, the advert ends by itself after 60 frames: still on screen after 59, gone
    // after 61. No script command ends it here.
    rig.in.alpha->setAdvertLength(1.0);
    rig.show(AdNetwork::Alpha, AdKind::Rewarded);
    rig.show(AdNetwork::Charlie, AdKind::Rewarded);  // the screen is taken
    EXPECT_TRUE(rig.isReady(AdNetwork::Charlie, AdKind::Rewarded));
    rig.frames(59);
    EXPECT_TRUE(rig.in.adScreen->busy());
    rig.frames(2);
    EXPECT_FALSE(rig.in.adScreen->busy());
    // The lines keep the order of the calls: Alpha began before Charlie was refused. Running to
    // its full length counts as finished, hence the reward line before the stop.
    EXPECT_EQ(rig.take(),
              (Lines{kAlpha + "(VIDEOBEGAN)", "Charlie:Failed", kAlpha + "(REWARDAPPROVEDINFO)", kAlpha + "(VIDEOSTOPPED)"}));
}

TEST(Platform_ScriptedAds, BravoListenersUnsubscribeByEventAndWhenDestroyed) {
    AdsRig rig;
    auto extra = std::make_unique<BravoRecorder>();
    std::vector<std::string> extraEvents;
    extra->out = &extraEvents;
    rig.services.bravo().subscribe(*extra, BravoEvent::DidCloseRewardedVideo);
    rig.services.bravo().subscribe(*extra, BravoEvent::DidCloseRewardedVideo);  // twice is once
    // Removes a single event from the rig's listener; its other subscriptions must go on working,
    // which the two lines expected below show.
    rig.services.bravo().unsubscribe(rig.bravo, BravoEvent::DidCompleteRewardedVideo);

    rig.in.bravo->setReady(AdKind::Rewarded, true);
    rig.show(AdNetwork::Bravo, AdKind::Rewarded);
    rig.in.adScreen->finish();
    rig.frames(1);
    EXPECT_EQ(rig.take(), (Lines{"Bravo:willDisplayVideo(Default)", "Bravo:didCloseRewardedVideo(Default)"}));
    EXPECT_EQ(extraEvents, Lines{"Bravo:didCloseRewardedVideo(Default)"});

    // A destroyed listener is never called again.
    extra.reset();
    // The first show used up the advert, so the network needs another before it can show again.
    rig.in.bravo->setReady(AdKind::Rewarded, true);
    rig.show(AdNetwork::Bravo, AdKind::Rewarded);
    rig.in.adScreen->close();
    rig.frames(1);
    EXPECT_EQ(extraEvents.size(), 1u);
    // The rig's recorder still hears the opening and the close, so the silence of the destroyed
    // listener is not due to a lack of events.
    EXPECT_EQ(rig.take().size(), 2u);
}

TEST(Platform_ScriptedAds, DeltaHandlerMayReplaceItselfWhileCalled) {
    AdsRig rig;
    int closed = 0;
    DeltaAds& delta = rig.services.delta();
    // The handler replaces the very object it is called from and then goes on using its captures,
    // so the network has to keep the running callable alive until it returns.
    delta.interstitial.onClosed = [&] {
        ++closed;
        // What an adapter does when it requests the next advert from its close handler.
        delta.interstitial = {};
        delta.interstitial.onClosed = [&] { closed += 10; };
        delta.load(AdKind::Interstitial, "unit");
    };
    rig.in.delta->setReady(AdKind::Interstitial, true);
    delta.show(AdKind::Interstitial);
    rig.in.adScreen->skip();
    rig.frames(1);
    // The replacement must wait for a later close: had it also run for this one, the count would
    // be 11.
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(rig.in.delta->loading(AdKind::Interstitial));
}
