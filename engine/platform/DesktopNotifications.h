#pragma once
#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/ScriptedNotifications.h"

namespace eng {

// The desktop's reminders: recorded like the scripted ones, and when one falls due while the game
// is still running (say, in a window behind others) it is handed to the desktop's notification
// tool (notify-send) if the machine has one. The tool is started directly, with the texts as its
// arguments and no shell, and never waited for on the frame; without it nothing is shown.
class DesktopNotifications final : public ScriptedNotifications {
public:
    // The launcher is looked up on PATH once; an empty name disables showing.
    explicit DesktopNotifications(std::string launcher = "notify-send");
    ~DesktopNotifications() override;

    void schedule(std::string_view title, std::string_view text, double delaySeconds, NotificationIcon icon, Color colour) override;
    void cancelAll() override;
    // Shows what is due and reaps launchers that have ended.
    void update(double unscaledDt) override;

    bool canShow() const { return !launcherPath_.empty(); }
    int shownCount() const { return shown_; }

private:
    using Clock = std::chrono::steady_clock;
    struct Due {
        Clock::time_point at;
        std::string title, text;
    };
    void show(const Due& d);
    void reap();

    std::string launcherPath_;
    std::vector<Due> due_;
    std::vector<pid_t> children_;
    int shown_ = 0;
};

}  // namespace eng
