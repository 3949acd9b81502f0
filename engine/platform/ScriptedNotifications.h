/*
 * Stores notification requests in call order and counts the cancels, so that both can be read
 * back. Nothing here counts the delay down: an entry stays until cancelAll().
 */
#pragma once
#include <string>
#include <vector>

#include "engine/platform/Notifications.h"

namespace eng {

// Keeps the scheduled set (the state dump's `notifications`); cancelAll empties it.
class ScriptedNotifications : public Notifications {
public:
    struct Scheduled {
        std::string title, text;
        double delaySeconds = 0;
        NotificationIcon icon = NotificationIcon::Bell;
        Color colour;
    };

    void schedule(std::string_view title, std::string_view text, double delaySeconds, NotificationIcon icon, Color colour) override {
        scheduled_.push_back({std::string(title), std::string(text), delaySeconds, icon, colour});
    }
    void cancelAll() override {
        scheduled_.clear();
        // Counts the call even when nothing was scheduled; the count is not reset with the list.
        ++cancelCount_;
    }

    const std::vector<Scheduled>& scheduled() const { return scheduled_; }
    int cancelCount() const { return cancelCount_; }

private:
    std::vector<Scheduled> scheduled_;
    int cancelCount_ = 0;
};

}  // namespace eng
