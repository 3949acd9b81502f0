#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceQuery.h"
#include "engine/ui/RectTransform.h"
#include "src/access/AccessSettings.h"
#include "src/access/Switches.h"
#include "src/app/GameApp.h"
#include "src/ui/UIController.h"

namespace {

// A returning player's game, fresh data in a folder of its own, on the menu.
twq::AppOptions MenuOptions(const char* folder) {
    twq::AppOptions o;
    o.headless = true;
    o.freshData = true;
    o.dataDir = (std::filesystem::temp_directory_path() / (folder + std::to_string(::getpid()))).string();
    o.seed = 5;
    return o;
}
eng::Engine& BootToMenu(twq::GameApp& app) {
    eng::Engine& e = app.engine();
    e.prefs().setInt("keyIsFirstTimeLaunch", 1);
    e.prefs().setInt("lifeTimePlays", 2);
    app.boot();
    for (int i = 0; i < 60 * 6; ++i) app.step({});
    return e;
}

// The open settings drawer on the menu of a returning player, whose carousel, its PLAY button and
// the tap hint stand where the drawer's switches have their names: each name shows on top and a
// press on it works its switch, not what lies behind it.
TEST(Access_Switches, TheirNamesStandOverTheMenuAndWorkTheSwitch) {
    twq::GameApp app(MenuOptions("twirqs-access-"));
    eng::Engine& e = BootToMenu(app);
    ASSERT_NE(UIController::_instance, nullptr);
    ASSERT_TRUE(UIController::_instance->canStartGame);
    UIController::_instance->SettingsBtn();
    for (int i = 0; i < 60; ++i) app.step({});
    eng::GameObject* play = e.findAny("btn_CharUnlock");
    ASSERT_TRUE(play && play->activeInHierarchy()) << "the carousel's button is there to cover a name";

    for (const char* name : {"ColorShapesBtn", "ReduceMotionBtn"}) {
        SCOPED_TRACE(name);
        eng::GameObject* sw = e.findAny(name);
        eng::GameObject* caption = e.findAny(std::string(name) + "Caption");
        ASSERT_TRUE(sw && caption);
        const eng::Rect r = caption->getComponent<eng::RectTransform>()->canvasRect();
        // Across the name, from end to end.
        for (float f : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}) {
            eng::GameObject* hit = eng::InterfaceQuery::hit(e, {r.x + r.width * f, r.y + r.height * 0.5f});
            EXPECT_EQ(eng::InterfaceQuery::buttonFor(hit), sw->getComponent<eng::Button>()) << "at " << f;
        }
    }
    AccessSettings::colorShapes = false;
    AccessSettings::reduceMotion = false;
}

// Every row of the switch table is a working switch on the drawer: a press flips what the game
// reads and what is stored under its key, its picture follows, and its operation answers to the
// name its row gives it (as scripts call it). A second press brings all back.
TEST(Access_Switches, EveryRowIsASwitchOnTheDrawer) {
    twq::GameApp app(MenuOptions("twirqs-switches-"));
    eng::Engine& e = BootToMenu(app);
    ASSERT_NE(UIController::_instance, nullptr);
    UIController& ui = *UIController::_instance;
    for (const SwitchRow& row : kSwitches) {
        SCOPED_TRACE(row.caption);
        eng::GameObject* sw = e.findAny(row.button);
        eng::GameObject* pic = e.findAny(row.image);
        ASSERT_TRUE(sw && pic && sw->getComponent<eng::Button>() && pic->getComponent<eng::Image>());
        EXPECT_EQ(*row.flag, row.byDefault);
        for (bool on : {!row.byDefault, row.byDefault}) {
            if (on != row.byDefault) sw->getComponent<eng::Button>()->click();
            else EXPECT_TRUE(ui.callByName(eng::Name(std::string_view(row.toggle))));
            EXPECT_EQ(*row.flag, on);
            EXPECT_EQ(e.prefs().getInt(std::string(row.key), -1), on ? 1 : 0);
            EXPECT_EQ(pic->getComponent<eng::Image>()->sprite, std::string("Icons/") + (on ? row.iconOn : row.iconOff));
        }
    }
}

}  // namespace
