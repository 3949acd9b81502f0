/*
 * Checks which addresses the desktop opener accepts, how it hands them to a launcher program, and
 * how failures come back. An address passes isAllowed before a launcher is started; open() returns
 * false for a refusal or a launcher that cannot start, while a launcher that starts and then fails
 * is reported later through the listener, during update.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/platform/DesktopUrlOpener.h"
#include "engine/platform/ScriptedUrlOpener.h"
#include "tests/unit/prefs/TestDir.h"

using eng::DesktopUrlOpener;

TEST(Platform_UrlOpener, OnlyPlainHttpsAddressesAreAllowed) {
    // Between them these cover a port, a query, a fragment, a complete percent escape and the
    // punctuation that is let through.
    const std::string allowed[] = {
        "https://example.com",
        "https://example.com/",
        "https://play.example.com/store/apps/details?id=com.example.game&hl=en",
        "https://example.com:8443/a/b-c_d.e~f#top",
        "https://example.com/user%20name",
        "https://www.example.com/Some_Page?ref=app,share+more",
    };
    for (const auto& url : allowed) EXPECT_TRUE(DesktopUrlOpener::isAllowed(url)) << url;

    // The scheme must be lower-case https, the host must not be empty, and a percent sign needs
    // two hex digits after it. The string with a NUL is built with its length, 20 characters plus
    // the NUL and the x, because without it the text would end at the NUL and become an allowed
    // address. The last entry has ordinary characters throughout and is refused for its length.
    const std::string refused[] = {
        "",
        "http://example.com",
        "HTTPS://example.com",
        "ftp://example.com",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "example.com",
        "https://",
        "https:///path",
        "https://?q",
        " https://example.com",
        "https://example.com/a b",
        "https://example.com/\ttab",
        "https://example.com/\nnext",
        "https://example.com/\r",
        std::string("https://example.com/\0x", 22),
        "https://example.com/\x7f",
        "https://example.com/caf\xc3\xa9",
        "https://example.com/;reboot",
        "https://example.com/$(reboot)",
        "https://example.com/`reboot`",
        "https://example.com/a|b",
        "https://example.com/a'b",
        "https://example.com/a\"b",
        "https://example.com/<script>",
        "https://example.com/a\\b",
        "https://example.com/{a}",
        "https://example.com/a*",
        "https://example.com/a!",
        "https://example.com/[x]",
        "https://example.com/%",
        "https://example.com/%2",
        "https://example.com/%zz",
        "https://" + std::string(2100, 'a') + ".com",
    };
    for (const auto& url : refused) EXPECT_FALSE(DesktopUrlOpener::isAllowed(url)) << url;
}

TEST(Platform_UrlOpener, ScriptedOpenerRecordsEveryAddress) {
    eng::ScriptedUrlOpener opener;
    EXPECT_TRUE(opener.open("https://example.com/page"));
    EXPECT_TRUE(opener.open("social://user?username=someone"));  // app links are a phone's to judge
    EXPECT_EQ(opener.opened(), (std::vector<std::string>{"https://example.com/page", "social://user?username=someone"}));
}

// The launcher gets the address as its one and only argument, untouched; a refused address
// never starts it.
TEST(Platform_UrlOpener, DesktopLaunchesWithoutAShell) {
    TestDir dir;
    auto launcher = dir / "fake-open";
    auto out = dir / "args";
    // The script writes the argument count and the first argument to a ".part" file and then
    // renames it. The wait below looks for the final name, so it cannot read a half-written file.
    writeFile(launcher, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" + out.string() + ".part'\nmv '" + out.string() +
                            ".part' '" + out.string() + "'\n");
    ::chmod(launcher.c_str(), 0755);

    DesktopUrlOpener opener(launcher.string());
    EXPECT_FALSE(opener.open("https://example.com/a b"));
    EXPECT_FALSE(opener.open("http://example.com"));
    // The & would end a command if a shell parsed this address unquoted, so its arrival in one
    // piece matters.
    const std::string url = "https://example.com/p?a=1&b=2#frag";
    ASSERT_TRUE(opener.open(url));

    // Waits up to about five seconds, since the launcher runs as a separate process and open()
    // does not wait for its output.
    for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        opener.update(0.01);
    }
    EXPECT_EQ(readFile(out), "1\n" + url + "\n");
    // The two refused addresses left no record.
    EXPECT_EQ(opener.opened(), std::vector<std::string>{url});
}

TEST(Platform_UrlOpener, MissingLauncherIsAFailureNotACrash) {
    DesktopUrlOpener opener("/nonexistent/launcher-for-test");
    EXPECT_FALSE(opener.open("https://example.com"));
    EXPECT_TRUE(opener.opened().empty());
}

// A launcher that starts but cannot open the page (no browser behind it) is not a success: the
// listener hears of it once the launcher has ended; one that works is never reported.
TEST(Platform_UrlOpener, ALauncherThatFailsIsReported) {
    struct Case {
        const char* launcher;
        int failures;
    } cases[] = {{"false", 1}, {"true", 0}};
    // The commands false and true do nothing but exit with failure and success, so they stand for
    // a launcher that cannot open the page and one that can.
    for (auto& c : cases) {
        SCOPED_TRACE(c.launcher);
        DesktopUrlOpener opener(c.launcher);
        std::vector<std::string> failed;
        opener.setFailureListener([&failed](std::string_view url) { failed.emplace_back(url); });
        ASSERT_TRUE(opener.open("https://example.com/store"));
        // Runs the full second without stopping early: the working launcher has to stay unreported
        // all that time, and the failing one must be reported once, not on each update.
        for (int i = 0; i < 200; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            opener.update(0.005);
        }
        EXPECT_EQ(int(failed.size()), c.failures);
        if (c.failures) {
            EXPECT_EQ(failed[0], "https://example.com/store");
        }
    }
}
