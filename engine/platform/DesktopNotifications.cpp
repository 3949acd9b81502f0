/*
 * Queues reminders against a steady clock and, once due, starts the notification tool for each as
 * a child process. The tool's path is resolved once at construction; if that fails, reminders are
 * still recorded by the base class but never queued. Nothing is shown unless update() keeps being
 * called, which also collects the children that have exited.
 */
#include "engine/platform/DesktopNotifications.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/log/Log.h"

extern char** environ;

namespace eng {

namespace {

// The full path of an executable found on PATH, or empty.
std::string findOnPath(const std::string& name) {
    if (name.empty()) return {};
    // A name with a slash is taken as a path and checked as it stands, without searching PATH.
    if (name.find('/') != std::string::npos) return ::access(name.c_str(), X_OK) == 0 ? name : std::string();
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "";
    while (!rest.empty()) {
        size_t colon = rest.find(':');
        std::string dir(rest.substr(0, colon));
        // With "/usr/bin:/bin" the first pass tries /usr/bin and leaves "/bin"; the next finds no
        // colon, tries /bin and leaves nothing, which ends the loop.
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        if (dir.empty()) continue;
        std::string candidate = dir + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

}  // namespace

DesktopNotifications::DesktopNotifications(std::string launcher) : launcherPath_(findOnPath(launcher)) {}

DesktopNotifications::~DesktopNotifications() { reap(); }

void DesktopNotifications::schedule(std::string_view title, std::string_view text, double delaySeconds, NotificationIcon icon,
                                    Color colour) {
    ScriptedNotifications::schedule(title, text, delaySeconds, icon, colour);
    if (!canShow()) return;
    // A negative delay counts as zero, so the reminder is due at the next update.
    auto wait = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(std::max(0.0, delaySeconds)));
    due_.push_back({Clock::now() + wait, std::string(title), std::string(text)});
}

void DesktopNotifications::cancelAll() {
    ScriptedNotifications::cancelAll();
    due_.clear();
}

void DesktopNotifications::update(double) {
    reap();
    if (due_.empty()) return;
    // One reading serves both passes: with a second, later reading, a reminder falling due in
    // between would be erased without being shown.
    const auto now = Clock::now();
    for (const Due& d : due_)
        if (d.at <= now) show(d);
    std::erase_if(due_, [now](const Due& d) { return d.at <= now; });
}

void DesktopNotifications::show(const Due& d) {
    std::string app = "--app-name=Twirqs";
    std::string title = d.title, text = d.text;
    // argv needs writable strings, hence the local copies; the null marks its end.
    char* argv[] = {launcherPath_.data(), app.data(), title.data(), text.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, launcherPath_.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        log().warning(std::string("Cannot show a reminder: the notification tool did not start (") + std::strerror(rc) + ")");
        return;
    }
    ++shown_;
    children_.push_back(pid);
}

void DesktopNotifications::reap() {
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        pid_t r = ::waitpid(pid, &status, WNOHANG);
        // waitpid gives 0 while the child still runs, so its pid is kept for a later pass. ECHILD
        // means there is no such child left to wait for.
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

}  // namespace eng
