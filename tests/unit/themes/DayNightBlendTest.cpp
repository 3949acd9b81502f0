#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/themes/DayNightController.h"
#include "src/themes/DayNightThemeController.h"
#include "src/themes/MyEventManager.h"

namespace {

using Type = DayNightThemeController::ObjectType;

void ExpectColor(const eng::Color& got, const eng::Color& want) {
    EXPECT_NEAR(got.r, want.r, 1e-4);
    EXPECT_NEAR(got.g, want.g, 1e-4);
    EXPECT_NEAR(got.b, want.b, 1e-4);
    EXPECT_NEAR(got.a, want.a, 1e-4);
}

struct Themes_DayNight : ::testing::Test {
    eng::Engine engine;
    DayNightController* dn = nullptr;
    const eng::Color day{0.9f, 0.8f, 0.7f, 1}, night{0.1f, 0.2f, 0.3f, 1};

    void SetUp() override {
        engine.prefs().setInt("isNightMode", 0);
        dn = &engine.createObject("DayNightController").addComponent<DayNightController>();
        frames(70);  // the start-up switch to the stored look has blended
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame({});
    }
    eng::GameObject& uiObject(const char* name) {
        auto& o = engine.createObject(name);
        o.addComponent<eng::RectTransform>();
        return o;
    }
};

// Each kind of part blends over the second of the switch and ends exactly on the night colour; a
// picture keeps its own transparency, a sprite blends its alpha too.
TEST_F(Themes_DayNight, EveryKindOfPartBlendsToTheLookAndEndsOnIt) {
    auto& imageObj = uiObject("image");
    auto& image = imageObj.addComponent<eng::Image>();
    image.color = {1, 1, 1, 0.5f};
    DayNightThemeController::Add(imageObj, Type::Image, {0.9f, 0.8f, 0.7f, 1}, night);
    auto& spriteObj = engine.createObject("sprite");
    auto& sprite = spriteObj.addComponent<eng::SpriteRenderer>();
    DayNightThemeController::Add(spriteObj, Type::Sprite, day, {0.1f, 0.2f, 0.3f, 0.25f});
    auto& textObj = uiObject("text");
    auto& text = textObj.addComponent<eng::Text>("7");
    text.outline = true;
    auto& rimmed = DayNightThemeController::Add(textObj, Type::Text, day, night);
    rimmed.UseOutline = true;
    rimmed.DayOutlineColor = eng::Color::white();
    rimmed.NightOutlineColor = {0, 0, 0, 1};
    auto& fontObj = uiObject("font");
    auto& fontText = fontObj.addComponent<eng::Text>("A");
    fontText.color = {0.5f, 0.5f, 0.5f, 1};
    // Set up before it comes on, as a scene lays it out.
    fontObj.setActive(false);
    auto& font = DayNightThemeController::Add(fontObj, Type::Text, day, night);
    font.ChangeFontOnly = true;
    font.FontSize = 40;
    fontObj.setActive(true);
    frames(1);
    ExpectColor(image.color, {0.9f, 0.8f, 0.7f, 0.5f});

    dn->NightTheme(false);
    frames(30);  // half a second: about half way
    EXPECT_GT(image.color.r, 0.3f);
    EXPECT_LT(image.color.r, 0.7f);
    EXPECT_NEAR(image.color.a, 0.5f, 1e-4);
    EXPECT_LT(sprite.color.a, 0.9f);
    EXPECT_GT(sprite.color.a, 0.4f);
    EXPECT_FLOAT_EQ(fontText.fontSize, 40);
    frames(40);
    EXPECT_FALSE(dn->IsLerping);
    ExpectColor(image.color, {0.1f, 0.2f, 0.3f, 0.5f});
    ExpectColor(sprite.color, {0.1f, 0.2f, 0.3f, 0.25f});
    ExpectColor(text.color, night);
    ExpectColor(text.outlineColor, {0, 0, 0, 1});
    ExpectColor(fontText.color, {0.5f, 0.5f, 0.5f, 1});
}

// A switch back during a blend starts from the colour reached; an object that was off when the
// look changed takes it at once when it comes on, and hears the events only while on.
TEST_F(Themes_DayNight, ABlendStartsFromThePresentColourAndOffObjectsCatchUpOnActivation) {
    auto& a = uiObject("a");
    auto& img = a.addComponent<eng::Image>();
    DayNightThemeController::Add(a, Type::Image, day, night);
    auto& b = uiObject("b");
    auto& offImg = b.addComponent<eng::Image>();
    DayNightThemeController::Add(b, Type::Image, day, night);
    b.setActive(false);
    frames(1);
    size_t listening = MyEventManager::NightHandlerCount();

    dn->NightTheme(false);
    frames(25);
    eng::Color reached = img.color;
    EXPECT_LT(reached.r, 0.8f);
    dn->DayTheme(false);
    frames(1);
    // The new blend begins where the old one stood, not at the night colour.
    EXPECT_NEAR(img.color.r, reached.r, 0.05f);
    frames(60);
    ExpectColor(img.color, day);
    ExpectColor(offImg.color, day);

    dn->NightTheme(false);
    frames(60);
    ExpectColor(offImg.color, day);
    b.setActive(true);
    ExpectColor(offImg.color, night);
    EXPECT_EQ(MyEventManager::NightHandlerCount(), listening + 1);
    a.setActive(false);
    EXPECT_EQ(MyEventManager::NightHandlerCount(), listening);
}

}  // namespace
