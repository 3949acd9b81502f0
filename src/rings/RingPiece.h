#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

// One coloured piece of a ring. Its object carries the tag "Circle" and a solid collider; the
// ball compares `color` with its own on contact. Its colour's shape for "Shapes on colours" is a
// child object that the scene builder adds (ColorMark::AddToRingPiece, or ColorMark::Add for a
// piece drawn another way); it follows `spr`'s colour by itself.
class RingPiece : public eng::ComponentOf<RingPiece> {
public:
    eng::Ref<eng::SpriteRenderer> spr;  // what the player sees is its colour
    eng::Color color;                   // the logical colour, compared on contact
    bool bonusRing = false;             // the rainbow slot of a bonus ring: worth 2 points
    bool isRainbowRing = false;         // a piece of the rainbow template
    bool collided = false;              // its ring has been resolved; further contacts are ignored
    // Pictures of a rainbow-template piece by colour theme (resource paths), day and night.
    std::vector<std::string> DayBonusRings;
    std::vector<std::string> NightBonusRings;

    const char* typeName() const override { return "RingPiece"; }
    void onCloned(const eng::CloneMap& m) override { spr.remap(m); }
    // A rainbow-template piece takes the picture of the selected theme and look.
    void awake() override;

    // index is the piece's 1-based place in its ring.
    void SetColor(eng::Color newColor, int index, bool isRainbowRing, bool isBonus);

    // "Rainbow6Sides/R_0" + n for the rainbow slot at 1-based index: n = 5 - index, or 11 - index
    // when that is not above 0.
    static std::string RainbowSlotSprite(int index);
};
