#include <gtest/gtest.h>

#include <limits>

#include "UiTestScene.h"
#include "engine/ui/InterfaceDump.h"

using namespace eng;
using nlohmann::json;
using uitest::UiScene;

namespace {

TEST(Ui_Dump, ReportsWidgetsByObjectNameInTheScenarioShape) {
    Engine e;
    UiScene ui(e);
    auto& menu = ui.box("SaveMeMenu", {0, 0}, {300, 300});
    auto& group = menu.addComponent<CanvasGroup>();
    group.alpha = 0.3f;
    group.interactable = false;
    auto& fill = ui.image("SaveMeBtnFill", {0, -50}, {100, 100}, &menu);
    fill.fillType = ImageFill::Radial360;
    fill.setFillAmount(0.5f);
    auto& btn = ui.button("SaveMeBtn", {0, 0}, {100, 100}, nullptr, &menu);
    auto& score = ui.box("scoreText", {0, 400}, {200, 80}).addComponent<Text>("12");
    score.color.a = 0.75f;
    score.transform().localScale = {1.2f, 1.2f, 1.2f};
    auto& hidden = ui.box("PauseMenu", {10, 20}, {10, 10});
    hidden.setActive(false);
    auto& inner = ui.box("ReadyBtn", {0, 0}, {10, 10}, &hidden);
    inner.addComponent<Button>();
    // Of two objects with one name, the active one speaks.
    ui.box("tts", {1, 1}, {1, 1}).setActive(false);
    ui.image("tts", {0, 454}, {100, 20}).color.a = 0;
    // Templates stay out of it.
    auto& tmpl = e.createTemplate("CardTemplate");
    tmpl.addComponent<RectTransform>();

    json u = InterfaceDump::build(e);
    EXPECT_EQ(u["text"]["scoreText"], "12");
    EXPECT_EQ(u["active"]["SaveMeMenu"], true);
    EXPECT_EQ(u["active"]["PauseMenu"], false);
    EXPECT_EQ(u["active"]["ReadyBtn"], true);  // its own flag
    EXPECT_EQ(u["shown"]["ReadyBtn"], false);  // under a hidden parent
    EXPECT_EQ(u["alpha"]["SaveMeMenu"], 0.3);  // float precision, not 0.30000001
    EXPECT_EQ(u["alpha"]["scoreText"], 0.75);
    EXPECT_EQ(u["alpha"]["tts"], 0);
    EXPECT_EQ(u["pos"]["tts"], json::array({0, 454}));
    EXPECT_EQ(u["pos"]["PauseMenu"], json::array({10, 20}));
    EXPECT_EQ(u["scale"]["scoreText"], json::array({1.2, 1.2, 1.2}));
    EXPECT_EQ(u["interactable"]["SaveMeMenu"], false);
    EXPECT_EQ(u["interactable"]["SaveMeBtn"], true);
    EXPECT_EQ(u["clickable"]["SaveMeBtn"], false);  // its group is not interactable
    EXPECT_EQ(u["clickable"]["ReadyBtn"], false);   // not shown
    EXPECT_EQ(u["fill"]["SaveMeBtnFill"], 0.5);
    EXPECT_FALSE(u["active"].contains("CardTemplate"));
    (void)btn;

    // A transform moved by a tween shows in the anchored position at once.
    menu.transform.localPosition.x += 15;
    u = InterfaceDump::build(e);
    EXPECT_EQ(u["pos"]["SaveMeMenu"], json::array({15, 0}));
}

}  // namespace

namespace {

// Dumped floats read as the short decimal a person wrote, whichever standard library built us.
TEST(Ui_Dump, NumbersAreTheShortestDecimalOfTheFloat) {
    const struct {
        float in;
        double out;
    } cases[] = {{0.1f, 0.1},
                 {0.75f, 0.75},
                 {-1.2f, -1.2},
                 {1e-7f, 1e-7},
                 {123456.7f, 123456.7},
                 {3.4028235e38f, 3.4028235e38},
                 {16777217.0f, 16777216.0},
                 {0.0f, 0.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(InterfaceDump::number(c.in), c.out);
    }
    EXPECT_EQ(InterfaceDump::number(std::numeric_limits<float>::quiet_NaN()), 0.0);
    EXPECT_EQ(InterfaceDump::number(std::numeric_limits<float>::infinity()), 0.0);
}

}  // namespace
