/*
 * Keeps the scheduled reminders and the three flags in step: a sender does nothing once its flag
 * is set, and a cancellation here is followed by ClearFlags, so the senders can run again.
 * Quitting goes through CreateNotifications, which cancels, clears and then calls the three
 * senders in turn; awake cancels and clears without scheduling. The call table also lets callers
 * reach the senders one by one by name.
 */
#include "src/rewards/NotificationController.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/platform/Services.h"
#include "src/play/PlayServices.h"
#include "src/rewards/GiftsController.h"

const eng::CallTable* NotificationController::calls() const {
    static const eng::CallTable table{
        eng::call<&NotificationController::CreateNotifications>("CreateNotifications"),
        eng::call<&NotificationController::CancelAll>("CancelAll"),
        eng::call<&NotificationController::SendSixHourNotification>("SendSixHourNotification"),
        eng::call<&NotificationController::SendGiftNotification>("SendGiftNotification"),
        eng::call<&NotificationController::Send24HourNotification>("Send24HourNotification"),
    };
    return &table;
}

void NotificationController::awake() {
    _instance = this;
    gameObject().engine().keepAcrossLoads(&gameObject());
    // Whatever a last session left scheduled is void now that the player is here.
    gameObject().engine().services().notifications().cancelAll();
    ClearFlags();
}

void NotificationController::onDestroy() {
    // A later instance may have taken over `_instance` in its awake; destroying the older one must
    // not null that pointer.
    if (_instance == this) _instance = nullptr;
}

void NotificationController::onQuit() {
    eng::log().info("Exit");
    CreateNotifications(float(play::GiftSecondsLeft()));
}

void NotificationController::ClearFlags() {
    isSixHourNotificationCalled = false;
    isGiftNotificationCalled = false;
    isDayNotificationCalled = false;
}

void NotificationController::CreateNotifications(float giftTIme) {
    gameObject().engine().services().notifications().cancelAll();
    // Without this the flags of an earlier set would make the senders return early, just after
    // their reminders were cancelled.
    ClearFlags();
    SendSixHourNotification();
    SendGiftNotification(giftTIme);
    Send24HourNotification();
}

void NotificationController::CancelAll() {
    gameObject().engine().services().notifications().cancelAll();
    ClearFlags();
}

void NotificationController::SendSixHourNotification() {
    if (isSixHourNotificationCalled) return;
    eng::Engine& e = gameObject().engine();
    const char* text = e.random().value() < 0.5f ? kSixHourText1 : kSixHourText2;
    e.services().notifications().schedule(kTitle, text, kSixHours, eng::NotificationIcon::Bell, kIconColour);
    isSixHourNotificationCalled = true;
}

// Zero, a negative time and NaN fail `time > 0`, so nothing is scheduled and the flag stays clear;
// a later call with a positive time can still schedule.
void NotificationController::SendGiftNotification(float time) {
    // A gift that is ready already needs no reminder.
    if (!(time > 0) || isGiftNotificationCalled) return;
    gameObject().engine().services().notifications().schedule(kTitle, kGiftText, double(time), eng::NotificationIcon::Clock,
                                                              kIconColour);
    isGiftNotificationCalled = true;
}

void NotificationController::Send24HourNotification() {
    if (isDayNotificationCalled) return;
    gameObject().engine().services().notifications().schedule(kTitle, kDayText, kOneDay, eng::NotificationIcon::Heart, kIconColour);
    isDayNotificationCalled = true;
}
