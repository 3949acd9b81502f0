#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "src/access/AccessSettings.h"
#include "src/access/Switches.h"
#include "src/play/PlayServices.h"
#include "src/uikit/GModeUI.h"

namespace {

struct Access : ::testing::Test {
    eng::Engine engine;
    void TearDown() override {
        AccessSettings::colorShapes = false;
        AccessSettings::reduceMotion = false;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame({});
    }
};

bool logHas(const std::string& text) {
    for (const auto& line : eng::log().lastLines(200))
        if (line.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace

// What the store holds reads as the switch; anything but 0 or 1 reads as off and is logged.
TEST_F(Access, StoredSwitchesAreReadAndBadValuesReadAsOff) {
    struct Case {
        const char* name;
        int stored;  // -100: absent
        bool on;
        bool logged;
    } cases[] = {
        {"absent", -100, false, false}, {"off", 0, false, false},      {"on", 1, true, false},
        {"two", 2, false, true},        {"negative", -1, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eng::log().clear();
        engine.prefs().deleteAll();
        if (c.stored != -100) {
            engine.prefs().setInt("KEY_ColorShapes", c.stored);
            engine.prefs().setInt("KEY_ReduceMotion", c.stored);
        }
        Switches::Load();
        EXPECT_EQ(AccessSettings::colorShapes, c.on);
        EXPECT_EQ(AccessSettings::reduceMotion, c.on);
        EXPECT_EQ(logHas("\"KEY_ColorShapes\" holds"), c.logged);
        EXPECT_EQ(logHas("\"KEY_ReduceMotion\" holds"), c.logged);
    }
    Switches::Set(*Switches::Of("KEY_ColorShapes"), true);
    Switches::Set(*Switches::Of("KEY_ReduceMotion"), false);
    EXPECT_EQ(engine.prefs().getInt("KEY_ColorShapes", -1), 1);
    EXPECT_EQ(engine.prefs().getInt("KEY_ReduceMotion", -1), 0);
}

// Every switch of the table reads its default when its key is absent, and a value that is not 0 or
// 1 as its default with a log line naming the key.
TEST_F(Access, EverySwitchReadsItsDefaultForAnAbsentOrBadValue) {
    for (int stored : {-100, 2}) {
        eng::log().clear();
        engine.prefs().deleteAll();
        for (const SwitchRow& row : kSwitches) {
            if (stored != -100) engine.prefs().setInt(std::string(row.key), stored);
            *row.flag = !row.byDefault;
        }
        Switches::Load();
        for (const SwitchRow& row : kSwitches) {
            SCOPED_TRACE(std::string(row.key) + (stored == 2 ? " bad" : " absent"));
            EXPECT_EQ(*row.flag, row.byDefault);
            EXPECT_EQ(logHas("\"" + std::string(row.key) + "\" holds 2, not 0 or 1; read as " + (row.byDefault ? "on" : "off")),
                      stored == 2);
        }
    }
    AccessSettings::ghostAndPace = true;
    Vibration::on = true;
}

// With reduced motion the camera does not shake and a panel swells to its resting size without
// passing it; without, the death's shake moves the view and the swell overshoots.
TEST_F(Access, ReduceMotionStopsShakesAndOvershoot) {
    for (bool reduce : {false, true}) {
        SCOPED_TRACE(reduce ? "reduce motion" : "full motion");
        AccessSettings::reduceMotion = reduce;
        // A new engine for each pass, so no tween or camera offset carries over from the other
        // setting.
        eng::Engine e;
        auto& cam = e.createObject("Main Camera");
        cam.addComponent<eng::Camera>();
        auto& panel = e.createObject("gameModeUI");
        auto& ui = panel.addComponent<GModeUI>();
        panel.setActive(false);

        play::ShakeMainCamera(e, 0.3f, 0.3f, 10, 90, true);
        ui.Show();
        float farthest = 0, largest = 0;
        for (int f = 0; f < 40; ++f) {
            e.frame({});
            // The largest value over the frames is kept: a shake or an overshoot is over by the
            // end, and a look at the last frame alone would miss it.
            farthest = std::max(farthest, cam.transform.localPosition.xy().length());
            largest = std::max(largest, panel.transform.localScale.x);
        }
        // Comparing with !reduce tests both directions: full motion must pass 0.01, reduced motion
        // must not.
        EXPECT_EQ(farthest > 0.01f, !reduce) << "the camera moved " << farthest;
        EXPECT_EQ(largest > GModeUI::kShownScale + 0.01f, !reduce) << "the swell reached " << largest;
        EXPECT_NEAR(panel.transform.localScale.x, GModeUI::kShownScale, 1e-3f);
    }
}
