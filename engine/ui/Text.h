#pragma once
// A line (or lines) of text in its object's layout rectangle: font size in canvas units, colour,
// alignment inside the rectangle (vertically centred), an optional outline. The backend renders it
// with the system font; the draw list points at `text` itself, so nothing is copied per frame.
// With a glyph set, a leading `glyphMark` is drawn as that picture, laid out with the rest of the
// line: "^ 250" with the mark "^ " and the coin's path shows the coin and "250". The string keeps
// the mark, so what the game writes and reads is unchanged.
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteCache.h"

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
    std::string glyphMark;      // e.g. "^ "
    std::string glyphSprite;    // resource path of the picture drawn in its place

    // The picture of a leading mark, or null: no glyph set, the text does not begin with the
    // mark, or the path finds nothing (the mark is then drawn as written).
    const VectorShape* leadGlyph();

    const char* typeName() const override { return "Text"; }
    ComponentKind kind() const override { return ComponentKind::Text; }

private:
    SpriteCache glyphCache_;
};

template <>
inline constexpr ComponentKind kindOf<Text> = ComponentKind::Text;

}  // namespace eng
