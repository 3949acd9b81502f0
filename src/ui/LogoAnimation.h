#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Engine;
class GameObject;
class Image;
class RectTransform;
}  // namespace eng

// The title logo of the main menu: the lettering fades in and its two gears pop in when the menu
// comes, and go when a run starts. The gears turn a fixed step every frame, shown or not.
class LogoAnimation : public eng::ComponentOf<LogoAnimation> {
public:
    static constexpr float kGearStepDegrees = 1.5f;  // per frame, not per second
    // Anchored heights of the logo: lower on a device that has not finished a run yet, higher once
    // the scores and the footer come in under it.
    static constexpr float kFirstMenuY = -150;
    static constexpr float kPlayedMenuY = -105;

    eng::Ref<eng::RectTransform> gearImage1;
    eng::Ref<eng::RectTransform> gearImage2;
    eng::Ref<eng::Image> logoText;

    const char* typeName() const override { return "LogoAnimation"; }
    const eng::CallTable* calls() const override;
    void update() override;
    void onCloned(const eng::CloneMap& m) override;

    void SpawnLogo();
    // In place at once, without its fade (the first picture after the start-up look).
    void ShowLogo();
    void RemoveLogo();
    void ClearLogoAnim();
};

// Builds the logo as the last child of `canvas`: the object "LogoAnimation" (anchored to the top
// centre) holding "logoText", "gearImage1" and "gearImage2", hidden (lettering clear, gears at
// scale 0) until SpawnLogo. Hand the component to GameController::logoAnimation.
LogoAnimation& BuildLogo(eng::Engine& e, eng::GameObject& canvas);
