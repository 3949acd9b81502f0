#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/uikit/UIWidget.h"

class GameController;

// The timed coin gift on the main menu's gift button (this component's object). Every 300 s of
// wall-clock time it is ready: the button shows the gift picture and a press pays 50 coins;
// while it waits the button shows the time left as minutes over seconds.
//
// The wait always comes from the stored time of the last collection, so it runs on while the
// game is closed and while a run is paused, and a device clock set back never makes it longer
// than 300 s (a stored time later than now counts as now). The countdown ticks whenever the
// wall clock's second turns, on every frame, paused or not: one ticker, whatever happens.
class GiftsController : public eng::ComponentOf<GiftsController> {
public:
    static constexpr int DEFAULT_GIFT_TIME = 300;
    static constexpr int GIFT_CURRENCY = 50;
    // 2017-01-01 00:00:00 UTC in seconds since 1970: the zero of the stored time stamps.
    static constexpr std::int64_t kStampEpoch = 1483228800;
    static constexpr const char* kPromptHeading = "Congrats";
    static constexpr const char* kPromptText = "You got 50 coins, come back in 5 minutes for more ^_^";

    eng::Ref<GameController> gameController;
    UIWidget giftImage;  // shown while the gift is ready
    UIWidget timeText;   // shown while it is not
    bool isActivated = false;
    int remainingTime = 0;  // seconds until the gift is ready

    const char* typeName() const override { return "GiftsController"; }
    const eng::CallTable* calls() const override;
    void start() override;
    void update() override;

    // Again from the stored time stamp, after the app comes back.
    void UpdateTimeReference();
    // One tick: the time left as the stored stamp now gives it.
    void Ticker();
    void ActivateGift();
    void CollectGift();
    // "MM" over "SS": 300 gives "05\n00", 754 gives "12\n34".
    static std::string ConvertToMS(int seconds);
    // Whole seconds from 2017-01-01 00:00 UTC to the platform clock's now.
    static int TimeStamp();
    bool ticking() const { return ticking_; }
    // A run's start (see RunStart): the wait read again from the stamp and the clock, its text
    // written whether it shows or not, as a launch at this moment would have it.
    void RestartForRun();
    // remainingTime brought up to the clock now (the reminders read it as the app goes away,
    // before this frame's tick).
    int SecondsLeft();

private:
    void ComputeWait();
    // Seconds left by the stored stamp, 0 to 300; a stamp ahead of the clock is set back to now.
    int WaitFromStamp();
    bool ticking_ = false;
    int stamp_ = 0;  // the stored time of the last collection, as last read or written
};
