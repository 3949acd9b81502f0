#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

// The shape that tells a colour without colour: a small mark on a ring piece or a ball, following
// the colour that the followed renderer shows. Every frame it looks that colour up in the palette
// (play::PaletteSlot) and shows the slot's shape, or none for a colour outside the palette (grey,
// rainbow, clear), a hidden renderer, or while "Shapes on colours" is off. The mark keeps the same
// size on screen however its parent is scaled, takes the followed renderer's alpha, and turns with
// its parent.
//
// Any ring piece or character adds one with Add (or AddToRingPiece for a piece drawn around its
// ring's centre); a template's mark comes along with every copy.
class ColorMark : public eng::ComponentOf<ColorMark> {
public:
    // Across, in world units: about a third of the classic ball, and a little over a ring's band at
    // the moment it meets the ball, so ball and piece show the same mark at the same size.
    static constexpr float kWorldSize = 0.28f;

    eng::Ref<eng::SpriteRenderer> glyph;   // the mark's own picture, on this object
    eng::Ref<eng::SpriteRenderer> follow;  // the piece or ball whose shown colour it tells
    float worldSize = kWorldSize;

    const char* typeName() const override { return "ColorMark"; }
    void onCloned(const eng::CloneMap& m) override;
    void update() override { Refresh(); }
    // Brings the mark up to date with the followed colour and the setting now.
    void Refresh();

    // The slot whose shape shows, or -1.
    int ShownSlot() const { return shown_; }

    // The shape name of a colour's slot ("circle" ... or "none"), setting or not.
    static std::string_view ShapeOf(eng::Color c);
    // A mark object under parent, telling follow's colour, at localPos in parent's space with its
    // up turned localRotation degrees from the parent's, drawn at sortingOrder (after parent's own
    // picture when the orders are equal).
    static ColorMark& Add(eng::Engine& e, eng::GameObject& parent, eng::SpriteRenderer& follow, eng::Vec2 localPos,
                          float localRotation, int sortingOrder);
    // The mark of piece `index` (1-based) of a `slots` ring whose piece pictures lie around the
    // ring's centre (art::makeRingPiece): in the middle of the band, pointing outward.
    static ColorMark& AddToRingPiece(eng::Engine& e, eng::GameObject& piece, eng::SpriteRenderer& follow, int slots, int index,
                                     int sortingOrder);
    // The first mark among o's children (the state dump), or null.
    static ColorMark* Of(const eng::GameObject& o);

private:
    int shown_ = -1;
};
