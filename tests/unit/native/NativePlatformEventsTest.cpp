/*
 * Holds the scripted game services and the share sheets to a fixed order of telling. Listener
 * events and the game's own callbacks go into one list, so its order shows that the listener hears
 * an answer before the game does. Screen events arrive inside the call, while a sign-in is
 * answered at the next update. The share test runs one body over the scripted sheet and over the
 * desktop sheet with and without a clipboard, and its listener shares again while it is being
 * told.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/DesktopShareSheet.h"
#include "engine/platform/ScriptedGameServices.h"
#include "engine/platform/ScriptedShareSheet.h"

namespace {

using eng::ScriptedGameServices;
using Event = ScriptedGameServices::Event;
constexpr double kFrame = 1.0 / 60.0;

const char* name(Event e) {
    switch (e) {
        case Event::AchievementsScreen:
            return "achievements";
        case Event::LeaderboardsScreen:
            return "leaderboards";
        case Event::SignInStarted:
            return "signing in";
        case Event::SignedIn:
            return "signed in";
        case Event::SignInFailed:
            return "failed";
    }
    return "?";
}

TEST(Native_PlatformEvents, ScreensAtOnceSignInsWhenStartedAndAnsweredBeforeTheGameHears) {
    ScriptedGameServices gs;
    std::vector<std::string> seen;
    gs.setListener([&](Event e) { seen.push_back(name(e)); });

    gs.showLeaderboardUI();
    gs.showAchievementsUI();
    EXPECT_EQ(seen, (std::vector<std::string>{"leaderboards", "achievements"})) << "told inside the call";
    EXPECT_EQ(gs.leaderboardUiShown(), 1);
    EXPECT_EQ(gs.achievementsUiShown(), 1);

    seen.clear();
    // One queued answer serves one sign-in: this one fails, and the next, with nothing queued,
    // succeeds.
    gs.queueSignInAnswer(false);
    gs.authenticate([&](bool ok) { seen.push_back(ok ? "game: ok" : "game: failed"); });
    EXPECT_EQ(seen, std::vector<std::string>{"signing in"});
    gs.update(kFrame);
    EXPECT_EQ(seen, (std::vector<std::string>{"signing in", "failed", "game: failed"}));

    seen.clear();
    gs.authenticate([&](bool ok) { seen.push_back(ok ? "game: ok" : "game: failed"); });
    gs.update(kFrame);
    EXPECT_EQ(seen, (std::vector<std::string>{"signing in", "signed in", "game: ok"}));
    EXPECT_TRUE(gs.isSignedIn()) << "signed in when the listener hears it";

    // Signed in already: the platform shows nothing; reports tell nothing either.
    seen.clear();
    // The game's callback still runs, by the update at the latest, though the listener hears
    // nothing.
    gs.authenticate([&](bool) { seen.push_back("game"); });
    gs.reportScore("lb", 3, {});
    gs.reportProgress("ach", 100, {});
    gs.update(kFrame);
    EXPECT_EQ(seen, std::vector<std::string>{"game"});

    // No listener: nothing breaks.
    gs.setListener(nullptr);
    gs.showAchievementsUI();
    EXPECT_EQ(gs.achievementsUiShown(), 2);
}

TEST(Native_PlatformEvents, ASheetToldOfEveryShareEvenOneMadeWhileItListens) {
    struct Case {
        bool desktop;
        bool clipboard;
    } cases[] = {{false, false}, {true, false}, {true, true}};
    // A scripted sheet with a clipboard is no case, since the clipboard is set on the desktop
    // sheet alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.desktop ? "desktop" : "scripted") + (c.clipboard ? " with clipboard" : ""));
        eng::DesktopShareSheet desktop;
        eng::ScriptedShareSheet scripted;
        eng::ScriptedShareSheet& sheet = c.desktop ? static_cast<eng::ScriptedShareSheet&>(desktop) : scripted;
        std::string clipboard;
        if (c.clipboard)
            desktop.setClipboard([&](std::string_view t) {
                clipboard = t;
                return true;
            });
        std::vector<std::string> seen;
        // Only "first" shares again, so the nesting stops after one level and two shares are
        // recorded. The line is pushed before the inner share, which keeps "first" ahead of
        // "second" in the list.
        sheet.setListener([&](const eng::ScriptedShareSheet::Share& s) {
            seen.push_back(s.subject + "|" + s.text + "|" + s.title + (s.copied ? "|copied" : ""));
            // A listener that shares again gets its own copy, not a reference into a grown list.
            if (s.subject == "first") sheet.share("second", "two", "t");
        });
        sheet.share("first", "one", "Share via...");
        std::string copied = c.clipboard ? "|copied" : "";
        EXPECT_EQ(seen, (std::vector<std::string>{"first|one|Share via..." + copied, "second|two|t" + copied}));
        ASSERT_EQ(sheet.shares().size(), 2u);
        EXPECT_EQ(sheet.shares()[0].copied, c.clipboard);
        // The clipboard ends with "two" because the first text is copied before the listener hears
        // of it. Copied afterwards, "one" would overwrite the inner share's text.
        EXPECT_EQ(clipboard, c.clipboard ? "two" : "");
    }
}

}  // namespace
