#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// The reminders a player finds on the device after leaving: one six hours on, one when the next
// gift is ready, one a day on. Leaving the app (focus lost, paused, quit) schedules a fresh set,
// coming back cancels them all; the flags keep one set between two cancellations. The object
// outlives scene loads; the callers check `_instance` before calling.
class NotificationController : public eng::ComponentOf<NotificationController> {
public:
    static inline NotificationController* _instance = nullptr;

    static constexpr double kSixHours = 21600;
    static constexpr double kOneDay = 86400;
    static constexpr const char* kTitle = "Twirqs";
    static constexpr const char* kSixHourText1 = "You know, it\u2019s the perfect time to play Twirqs\u2026";
    static constexpr const char* kSixHourText2 =
        "Have you tried our different game modes?\u201d - \u201cWe have 4 different game modes so give \u2019em a shot!";
    static constexpr const char* kGiftText = "Come back and collect more coins!";
    static constexpr const char* kDayText = "Hope you\u2019re well rested\u201d - \u201cTime to test your reflexes in Twirqs";
    // The small icon's tint.
    static constexpr eng::Color kIconColour{0, 0.6f, 1, 1};

    bool isSixHourNotificationCalled = false;
    bool isGiftNotificationCalled = false;
    bool isDayNotificationCalled = false;

    const char* typeName() const override { return "NotificationController"; }
    const eng::CallTable* calls() const override;
    void awake() override;
    void onDestroy() override;
    void onQuit() override;

    void CreateNotifications(float giftTIme);
    void CancelAll();
    void SendSixHourNotification();
    void SendGiftNotification(float time);
    void Send24HourNotification();

private:
    void ClearFlags();
};
