// On a wide screen (a phone on its side, a desktop window wider than tall) every panel fits the
// screen's 640 units of height inside the safe area, and its controls keep the size they have
// upright: a finger's 80 units, none over another.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "../prefs/TestDir.h"
#include "engine/core/Engine.h"
#include "engine/ui/InterfaceDump.h"
#include "engine/ui/InterfaceQuery.h"
#include "engine/ui/RectTransform.h"
#include "src/app/AppOptions.h"
#include "src/app/GameApp.h"
#include "src/app/ScenarioRunner.h"
#include "src/scenario/ScenarioScript.h"

namespace {

using nlohmann::json;

struct Box {
    float x, y, w, h;
};

Box boxOf(const json& b) { return {b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>()}; }

bool overlap(const Box& a, const Box& b) {
    const float e = 0.5f;  // window units: neighbours that only touch
    return a.x + e < b.x + b.w && b.x + e < a.x + a.w && a.y + e < b.y + b.h && b.y + e < a.y + a.h;
}

// One panel: the script lines that open it from where the last one left off, a control that
// shows once it is open and its card (a child of that name under the panel's object; none: the
// panel is a row of buttons or a sheet that reaches past the edge on purpose).
struct Panel {
    const char* name;
    const char* script;
    const char* opened;
    const char* panel = nullptr;
    const char* card = "Card";
};

const Panel kPanels[] = {
    // With the store's and the social page's addresses the drawer holds all five rows.
    {"the settings drawer", "click settingsBtn\nwait 1", "LikePageBtn"},
    {"the drawer closed", "click settingsBtn\nwait 1", "settingsBtn"},
    // The machine opens no page: the player is told so. (The drawer's buttons, by name: the drawer
    // is a row of buttons of its own.)
    {"the message dialog", "call Canvas LikePageBtn", "DialogOk", "dialogGo"},
    {"the achievements", "click DialogOk\nwait 1\ncall Canvas ShowAchievements", "AchievementsNextBtn", "AchievementsScreen",
     "AchievementsWindow"},
    {"the modes panel", "click AchievementsCloseBtn\nwait 0.5\nclick modesBtn", "HowToPlayBtn", "gameModeUI"},
    {"the theme shop", "click GameModeBtn\nwait 1\nclick shopBtn", "SelectTheme_2", "ShopUI"},
    {"the coin shop", "click SelectTheme_2", "ClosePanel", "CoinsShop"},
    {"the boards", "click ClosePanel\nwait 1\nclick ShopBtn\nwait 1\nclick leaderboardsBtn", "LeaderboardsCloseBtn",
     "LeaderboardsScreen", "LeaderboardsWindow"},
    {"the share sheet", "click LeaderboardsCloseBtn\nwait 0.5\nclick shareBtn", "ShareCloseBtn"},
    {"the no-video note", "click ShareCloseBtn\nwait 0.5\ncall Canvas RewardedBtnMode 1", "RewardedBtnMode",
     "RewardedNotAvailable"},
    {"the prompt", "click RewardedBtnMode\nwait 1\ncall Canvas PromptPanelMenu 1", "BtnCool", "PromptPanel", "promptBG"},
    // The walkthrough of the fast speed: its note over the speed toggle, its card clear of both.
    // Asked for the fourth time, with somewhere to rate the game.
    {"the rate prompt",
     "click BtnCool\nwait 1\nnetwork on\ncall RateUsController ShowRateUI\ncall RateUsController ShowRateUI\n"
     "call RateUsController ShowRateUI\ncall RateUsController ShowRateUI",
     "CancelButton", "RateUsController", "RateUsPanel"},
    {"the try-fast card", "click CancelButton\nwait 1\ncall Canvas TryFastMenuE\nuntil ui.clickable.TryFastCancel == true max 5",
     "TryFastCancel", "btnCoolTryFast"},
    {"the continue offer", R"(click TryFastCancel
wait 1
ads all rewarded ready
tap
until game.state == "Playing" max 2
autoplay on
until player.currentScore >= 3 max 60
autoplay off
until ball.isDead == true max 60
until ui.active.SaveMeMenu == true max 2)",
     "CancelBtn", "Canvas", "SaveMeMenu"},
    {"the advert", "click SaveMeBtn", "AdvertCloseBtn"},
    {"the pause menu", "ad finish", "ReadyBtn", "PauseMenu", "PauseCard"},
};

}  // namespace

TEST(Screenshot_WidePanels, EveryPanelFitsAWideScreenWithFingerSizedControls) {
    struct Shape {
        float w, h, top, right, bottom, left;
    };
    // A phone on its side with its notch and home indicator, a desktop window, and a window of 3:2,
    // the narrowest wide screen (960 by 640 units).
    for (Shape s : {Shape{844, 390, 0, 47, 21, 47}, Shape{1280, 720, 0, 0, 0, 0}, Shape{1440, 960, 0, 0, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
        TestDir dir;
        twq::AppOptions o;
        o.headless = true;
        o.dataDir = (dir / "data").string();
        o.freshData = true;
        o.seed = 3;
        twq::GameApp app(o);
        std::ostringstream out, err;
        twq::ScenarioRunner runner(app, out, err);
        auto play = [&](const std::string& text) {
            std::string error;
            auto script = twq::ScenarioScript::parse(text, error);
            ASSERT_TRUE(script) << error;
            EXPECT_EQ(runner.run(*script), 0) << text << "\n" << err.str();
        };
        std::ostringstream start;
        start << "pref int keyIsFirstTimeLaunch 1\npref int lifeTimePlays 12\npref int currency 100\n"
                 "pref int TryFastMenuShown 1\nlink store https://example.com/twirqs\n"
                 "link social https://example.com/twirqs-social\nlinks fail\nscreen "
              << s.w << " " << s.h << " " << s.top << " " << s.right << " " << s.bottom << " " << s.left
              << "\nboot\nuntil ui.canStartGame == true max 10\nwait 1";
        play(start.str());
        const float unit = app.engine().screen().scale;  // window units per canvas unit
        ASSERT_GT(app.engine().screen().height, 639.0f);
        ASSERT_LT(app.engine().screen().height, 960.0f);

        for (const Panel& p : kPanels) {
            SCOPED_TRACE(p.name);
            play(std::string(p.script) + "\nuntil ui.shown." + p.opened + " == true max 3\nwait 1");
            const json ui = eng::InterfaceDump::build(app.engine());
            if (!ui["box"].contains(p.opened)) {
                ADD_FAILURE() << p.opened << " is not shown";
                continue;
            }
            std::vector<std::pair<std::string, Box>> reached;
            for (auto it = ui["box"].begin(); it != ui["box"].end(); ++it) {
                const Box b = boxOf(it.value());
                if (!ui["clickable"].value(it.key(), false) || !ui["reach"].value(it.key(), false) || b.w <= 0) continue;
                const std::string& n = it.key();
                EXPECT_GE(b.w, 80 * unit - 0.05f) << n;
                EXPECT_GE(b.h, 80 * unit - 0.05f) << n;
                EXPECT_GE(b.x, s.left - 0.5f) << n << " inside the safe area";
                EXPECT_GE(b.y, s.top - 0.5f) << n << " inside the safe area";
                EXPECT_LE(b.x + b.w, s.w - s.right + 0.5f) << n << " inside the safe area";
                EXPECT_LE(b.y + b.h, s.h - s.bottom + 0.5f) << n << " inside the safe area";
                reached.emplace_back(n, b);
            }
            EXPECT_TRUE(ui["reach"].value(p.opened, false)) << p.opened << " takes a press";
            if (p.panel) {
                eng::GameObject* panel = eng::InterfaceQuery::findByName(app.engine(), p.panel);
                eng::GameObject* card = panel ? panel->findChild(p.card) : nullptr;
                auto* rect = card ? card->getComponent<eng::RectTransform>() : nullptr;
                ASSERT_TRUE(rect) << p.panel << "/" << p.card;
                eng::Vec2 c[4];
                rect->canvasCorners(c);
                const eng::ScreenShape& sc = app.engine().screen();
                for (const eng::Vec2& q : c) {
                    EXPECT_GE(q.x, sc.safeX - 0.5f) << p.card << " inside the safe area";
                    EXPECT_GE(q.y, sc.safeY - 0.5f) << p.card << " inside the safe area";
                    EXPECT_LE(q.x, sc.safeX + sc.safeWidth + 0.5f) << p.card << " inside the safe area";
                    EXPECT_LE(q.y, sc.safeY + sc.safeHeight + 0.5f) << p.card << " inside the safe area";
                }
            }
            for (size_t i = 0; i < reached.size(); ++i)
                for (size_t j = i + 1; j < reached.size(); ++j)
                    EXPECT_FALSE(overlap(reached[i].second, reached[j].second)) << reached[i].first << " and " << reached[j].first;
        }
    }
}
