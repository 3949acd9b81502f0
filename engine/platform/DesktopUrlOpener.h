#pragma once
#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/ScriptedUrlOpener.h"

namespace eng {

// Opens https addresses in the desktop's browser: the launcher (xdg-open) is started directly,
// with the address as its one argument and no shell, and never waited for on the frame.
// Accepted addresses are recorded like the scripted opener's. A launcher that ends with a failure
// (no browser behind it) is reported to the failure listener when it is reaped.
class DesktopUrlOpener final : public ScriptedUrlOpener {
public:
    explicit DesktopUrlOpener(std::string launcher = "xdg-open");
    ~DesktopUrlOpener() override;

    bool open(std::string_view url) override;
    // Reaps launchers that have ended.
    void update(double unscaledDt) override;

    // https:// with a host, at most 2048 characters, and only letters, digits and
    // - . _ ~ : / ? # @ & = + , and %XX escapes. No whitespace, control or non-ASCII bytes, and
    // none of the characters a shell or a launcher script would act on, though no shell is used.
    static bool isAllowed(std::string_view url);

private:
    void reap();

    struct Child {
        pid_t pid;
        std::string url;
    };
    std::string launcher_;
    std::vector<Child> children_;
};

}  // namespace eng
