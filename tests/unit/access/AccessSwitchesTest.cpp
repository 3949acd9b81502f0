#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/InterfaceQuery.h"
#include "engine/ui/RectTransform.h"
#include "src/access/AccessSettings.h"
#include "src/app/GameApp.h"
#include "src/ui/UIController.h"

namespace {

// The open settings drawer on the menu of a returning player, whose carousel, its PLAY button and
// the tap hint stand where the drawer's switches have their names: each name shows on top and a
// press on it works its switch, not what lies behind it.
TEST(Access_Switches, TheirNamesStandOverTheMenuAndWorkTheSwitch) {
    twq::AppOptions o;
    o.headless = true;
    o.freshData = true;
    o.dataDir = (std::filesystem::temp_directory_path() / ("twirqs-access-" + std::to_string(::getpid()))).string();
    o.seed = 5;
    twq::GameApp app(o);
    eng::Engine& e = app.engine();
    e.prefs().setInt("keyIsFirstTimeLaunch", 1);
    e.prefs().setInt("lifeTimePlays", 2);
    app.boot();
    for (int i = 0; i < 60 * 6; ++i) app.step({});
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

}  // namespace
