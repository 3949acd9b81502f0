#pragma once
#include "engine/core/Component.h"

// The local reminder notifications. The three reminders come with the notification work; for now
// it counts what it is asked to do.
class NotificationController : public eng::ComponentOf<NotificationController> {
public:
    static inline NotificationController* _instance = nullptr;

    int created = 0;
    int cancelled = 0;
    float lastGiftTime = 0;

    const char* typeName() const override { return "NotificationController"; }
    void awake() override { _instance = this; }
    void onDestroy() override {
        if (_instance == this) _instance = nullptr;
    }

    void CreateNotifications(float giftTIme) {
        ++created;
        lastGiftTime = giftTIme;
    }
    void CancelAll() { ++cancelled; }
};
