#include "src/ui/LogoAnimation.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/art/ArtPaths.h"
#include "src/art/LogoArt.h"
#include "src/player/PlayerData.h"
#include "src/uikit/MenuKit.h"

const eng::CallTable* LogoAnimation::calls() const {
    static const eng::CallTable table{
        eng::call<&LogoAnimation::SpawnLogo>("SpawnLogo"),
        eng::call<&LogoAnimation::RemoveLogo>("RemoveLogo"),
        eng::call<&LogoAnimation::ClearLogoAnim>("ClearLogoAnim"),
    };
    return &table;
}

// Points a copy's references at its own parts; otherwise its update would turn the gears of the
// logo it was copied from.
void LogoAnimation::onCloned(const eng::CloneMap& m) {
    gearImage1.remap(m);
    gearImage2.remap(m);
    logoText.remap(m);
}

namespace {
// Adds to the angle and folds it into -180 to 180: 179 plus 1.5 is 180.5, which becomes -179.5,
// the same direction on screen. A missing gear is skipped.
void Turn(eng::RectTransform* gear, float degrees) {
    if (!gear) return;
    float& r = gear->transform().localRotation;
    // Kept within one turn, so hours on the menu cost the angle no precision.
    r = std::remainder(r + degrees, 360.0f);
}
}  // namespace

void LogoAnimation::update() {
    // Clockwise on screen is a negative angle.
    Turn(gearImage1.get(), -kGearStepDegrees);
    Turn(gearImage2.get(), kGearStepDegrees);
}

void LogoAnimation::SpawnLogo() {
    // Without player data the logo takes the lower, first-run height.
    bool played = PlayerData::instance && PlayerData::instance->lifeTimePlays != 0;
    if (auto* rect = gameObject().getComponent<eng::RectTransform>())
        rect->anchoredPosition = {0, played ? kPlayedMenuY : kFirstMenuY};
    ClearLogoAnim();
    if (auto* text = logoText.get()) eng::fadeTo<&eng::Image::color>(*text, 1, 0.3f);
    for (auto* gear : {gearImage1.get(), gearImage2.get()})
        if (gear) eng::scaleTo(gear->gameObject(), {1, 1, 1}, 0.2f);
}

void LogoAnimation::ShowLogo() {
    SpawnLogo();
    ClearLogoAnim();
    if (auto* text = logoText.get()) text->color.a = 1;
    for (auto* gear : {gearImage1.get(), gearImage2.get()})
        if (gear) gear->transform().localScale = {1, 1, 1};
}

void LogoAnimation::RemoveLogo() {
    ClearLogoAnim();
    if (auto* text = logoText.get()) eng::fadeTo<&eng::Image::color>(*text, 0, 0.2f);
    for (auto* gear : {gearImage1.get(), gearImage2.get()})
        if (gear) eng::scaleTo(gear->gameObject(), {0, 0, 0}, 0.2f);
}

void LogoAnimation::ClearLogoAnim() {
    // The fade is keyed by the image, the scale by the gear's object.
    if (auto* text = logoText.get()) eng::killTweens(*text);
    for (auto* gear : {gearImage1.get(), gearImage2.get()})
        if (gear) eng::killTweens(gear->gameObject());
}

namespace {
constexpr eng::Color kLetteringColor{menukit::kLettering.r, menukit::kLettering.g, menukit::kLettering.b, 0};
constexpr eng::Color kGear1Color{0.95f, 0.55f, 0.2f, 1};
constexpr eng::Color kGear2Color{0.3f, 0.7f, 0.85f, 1};
// The whole logo at this size: at its higher place the lettering ends above the score line.
constexpr float kLogoScale = 0.85f;
constexpr float kWideLogoScale = 0.42f;
// Wide, the logo stands under the top bar's buttons: the settings drawer opens over the right side's
// middle and would cover it lower down.
constexpr float kWideLogoX = 170, kWideLogoTop = 200;

eng::GameObject& Part(eng::Engine& e, eng::GameObject& parent, const char* name, const char* sprite, eng::Vec2 pos,
                      eng::Vec2 size, eng::Color color) {
    auto& o = e.createObject(name, &parent);
    auto& rt = o.addComponent<eng::RectTransform>();
    rt.setAnchors({0.5f, 0});
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    auto& img = o.addComponent<eng::Image>(color, sprite);
    img.preserveAspect = true;
    img.raycastTarget = false;  // a tap on the logo starts the game like a tap anywhere
    return o;
}
}  // namespace

LogoAnimation& BuildLogo(eng::Engine& e, eng::GameObject& canvas) {
    using namespace art;
    // The rectangle spans the lettering and the gears above it; its top edge is the anchored
    // height.
    const float gearTop = kLogoGear2Offset.y + kLogoGearSize.y * 0.5f;
    const float textBottom = kLogoTextSize.y * 0.5f;
    auto& logo = e.createObject("LogoAnimation", &canvas);
    auto& rt = logo.addComponent<eng::RectTransform>();
    rt.setAnchors({0.5f, 1});
    rt.pivot = {0.5f, 1};
    rt.anchoredPosition = {0, LogoAnimation::kFirstMenuY};
    rt.sizeDelta = {kLogoTextSize.x, textBottom + gearTop};
    logo.transform.localScale = {kLogoScale, kLogoScale, 1};
    // Wide (landscape), the logo stands smaller beside the play field, right of it, under the top
    // bar's buttons.
    rt.placeWide({1, 0.5f}, {-kWideLogoX, kWideLogoTop}, true, kWideLogoScale / kLogoScale);

    const eng::Vec2 textCentre{0, textBottom};
    auto& text = Part(e, logo, "logoText", paths::kLogoText, textCentre, kLogoTextSize, kLetteringColor);
    auto& gear1 = Part(e, logo, "gearImage1", paths::kLogoGear1, textCentre + kLogoGear1Offset, kLogoGearSize, kGear1Color);
    auto& gear2 = Part(e, logo, "gearImage2", paths::kLogoGear2, textCentre + kLogoGear2Offset, kLogoGearSize, kGear2Color);
    gear1.transform.localScale = {0, 0, 0};
    gear2.transform.localScale = {0, 0, 0};

    auto& anim = logo.addComponent<LogoAnimation>();
    anim.logoText = text.getComponent<eng::Image>();
    anim.gearImage1 = gear1.getComponent<eng::RectTransform>();
    anim.gearImage2 = gear2.getComponent<eng::RectTransform>();
    return anim;
}
