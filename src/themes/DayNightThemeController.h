#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Put on every object that changes with the look: on activation it takes the current look at
// once, and on each switch it blends from its present colour to the new look's over the switch's
// blend. It recolours one part of its object, named by `objectType`.
class DayNightThemeController : public eng::ComponentOf<DayNightThemeController> {
public:
    enum class ObjectType { None = 0, Image = 1, Text = 2, Camera = 3, Sprite = 4 };

    ObjectType objectType = ObjectType::None;
    eng::Color DayColor = eng::Color::white();
    eng::Color NightColor = eng::Color::white();
    eng::Color InitialColor;
    eng::Color FinalColor;
    bool UseOutline = false;  // texts: the outline is recoloured too
    eng::Color DayOutlineColor = eng::Color::white();
    eng::Color NightOutlineColor = eng::Color::black();
    bool DontApplyOnActivation = false;
    bool ChangeFontOnly = false;  // texts: the size changes with the look, never the colour
    int FontSize = 0;
    std::string DayFont, NightFont;  // the face each look asks for; one face is drawn

    const char* typeName() const override { return "DayNightThemeController"; }
    void onEnable() override;
    void onDisable() override;
    void fixedUpdate() override;

    void DayTheme();
    void NightTheme();

    // The colours of each look for an object's part; set at once for the current look. Without a
    // controller on the object the part simply takes the current look's colour.
    static void SetLookColors(eng::GameObject& o, eng::Color day, eng::Color night);
    // Adds a controller for the part named by `type`, with its colours for each look.
    static DayNightThemeController& Add(eng::GameObject& o, ObjectType type, eng::Color day, eng::Color night);

private:
    eng::Color PresentColor() const;
    eng::Color PresentOutline() const;
    void Apply(eng::Color c, eng::Color outline, bool keepAlpha);
    void ApplyFont();
    void Begin(eng::Color to, eng::Color outlineTo);
    void Step(float t);
    eng::Color initialOutline_, finalOutline_;
    bool blending_ = false;
};
