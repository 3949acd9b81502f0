#pragma once
#include <string_view>

#include "engine/core/Math.h"
#include "engine/platform/PlatformService.h"

namespace eng {

// The small icons a notification can carry; the large icon is always the app's own.
enum class NotificationIcon { Bell, Clock, Event, Heart, Message, Star };

constexpr std::string_view notificationIconName(NotificationIcon icon) {
    switch (icon) {
        case NotificationIcon::Bell:
            return "bell";
        case NotificationIcon::Clock:
            return "clock";
        case NotificationIcon::Event:
            return "event";
        case NotificationIcon::Heart:
            return "heart";
        case NotificationIcon::Message:
            return "message";
        case NotificationIcon::Star:
            return "star";
    }
    return "bell";
}

// The device's local notifications.
class Notifications : public PlatformService {
public:
    // Shows a notification delaySeconds from now; colour tints the small icon.
    virtual void schedule(std::string_view title, std::string_view text, double delaySeconds, NotificationIcon icon,
                          Color colour) = 0;
    // Cancels every notification this app has scheduled.
    virtual void cancelAll() = 0;
};

}  // namespace eng
