#pragma once
// A line (or lines) of text in its object's layout rectangle: font size in canvas units, colour,
// alignment inside the rectangle (vertically centred), an optional outline. The backend renders it
// with the system font; the draw list points at `text` itself, so nothing is copied per frame.
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace eng {

class Text : public ComponentOf<Text> {
public:
    Text() = default;
    explicit Text(std::string s, float size = 32, Color c = Color::white()) : text(std::move(s)), color(c), fontSize(size) {}

    std::string text;
    Color color = Color::white();
    float fontSize = 32;  // canvas units
    TextAlign alignment = TextAlign::Center;
    bool outline = false;
    Color outlineColor = Color::black();
    float outlineWidth = 2;     // canvas units
    bool raycastTarget = true;  // takes the pointer over its rectangle

    const char* typeName() const override { return "Text"; }
    ComponentKind kind() const override { return ComponentKind::Text; }
};

template <>
inline constexpr ComponentKind kindOf<Text> = ComponentKind::Text;

}  // namespace eng
