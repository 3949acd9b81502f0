/*
 * Checks an address against a list of permitted characters, hands it to a launcher process and
 * collects that process later without blocking. open() first reaps launchers that have ended, then
 * validates, spawns and keeps the pid with its address, and lastly passes the address to the base
 * class. reap() also runs from update() and the destructor. It turns a launcher's bad exit into a
 * failure report, so true from open() does not yet mean that a page opened.
 */
#include "engine/platform/DesktopUrlOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/log/Log.h"

extern char** environ;

namespace eng {

namespace {

bool isHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool isAllowedChar(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    // strchr also matches the string's own terminator, so a zero byte has to be turned away
    // separately.
    return std::strchr("-._~:/?#@&=+,", c) != nullptr && c != '\0';
}

}  // namespace

DesktopUrlOpener::DesktopUrlOpener(std::string launcher) : launcher_(std::move(launcher)) {}

DesktopUrlOpener::~DesktopUrlOpener() { reap(); }

bool DesktopUrlOpener::isAllowed(std::string_view url) {
    constexpr std::string_view scheme = "https://";
    if (url.size() > 2048 || url.substr(0, scheme.size()) != scheme) return false;
    std::string_view rest = url.substr(scheme.size());
    std::size_t hostEnd = rest.find_first_of("/?#");
    std::string_view host = rest.substr(0, hostEnd);
    if (host.empty() || host.front() == '@' || host.front() == ':') return false;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        char c = rest[i];
        if (c == '%') {
            // Both digits must lie inside rest: in "a%2" the % is at 1 and 1 + 2 reaches the size
            // 3, so it is refused, while "a%2F" passes.
            if (i + 2 >= rest.size() || !isHex(rest[i + 1]) || !isHex(rest[i + 2])) return false;
            i += 2;
            continue;
        }
        if (!isAllowedChar(c)) return false;
    }
    return true;
}

bool DesktopUrlOpener::open(std::string_view url) {
    reap();
    if (!isAllowed(url)) {
        // The address itself is not written: it may hold anything.
        log().warning("Not opening an address that is not a plain https address");
        return false;
    }
    std::string arg(url);
    char* argv[] = {launcher_.data(), arg.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, launcher_.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        // posix_spawnp returns the error number itself, so rc is described here and not errno.
        log().error("Cannot open the address: " + launcher_ + " did not start (" + std::strerror(rc) + ")");
        return false;
    }
    children_.push_back({pid, std::string(url)});
    return ScriptedUrlOpener::open(url);
}

void DesktopUrlOpener::update(double) { reap(); }

void DesktopUrlOpener::reap() {
    // Collected first and told afterwards: the listener may open another address.
    std::vector<std::string> failed;
    std::erase_if(children_, [&failed](const Child& c) {
        int status = 0;
        pid_t r = ::waitpid(c.pid, &status, WNOHANG);
        if (r == c.pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) failed.push_back(c.url);
        // A launcher still running gives 0 and stays in the list. ECHILD means there is no such
        // child left to collect, so the entry goes without a report.
        return r == c.pid || (r < 0 && errno == ECHILD);
    });
    for (const std::string& url : failed) {
        log().error("Cannot open the address: " + launcher_ + " could not open it");
        reportFailure(url);
    }
}

}  // namespace eng
