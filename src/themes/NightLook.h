#pragma once
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

// The night look of the interface, worked out from the day look: light inks for dark ones, dark
// surfaces for light ones. Colours of their own (the accent fills, full-colour pictures, what
// sits on an accent fill) stay as they are in both looks.
class NightLook {
public:
    // The night colour of an ink (a text, an icon, a rim) or of a surface (a disc, a card, a
    // plain rectangle); none for a colour that is the same in both looks. The alpha is kept.
    static std::optional<eng::Color> OfInk(eng::Color day);
    static std::optional<eng::Color> OfSurface(eng::Color day);
    // The night colour of an ink, or the ink itself.
    static eng::Color InkOr(eng::Color day);
    // Gives every text and picture under `root` that changes with the look its recolouring.
    static void Attach(eng::GameObject& root);
    // The camera's background in each look.
    static constexpr eng::Color kDayBackground{0.95f, 0.95f, 0.95f, 1};
    static constexpr eng::Color kNightBackground{0.11f, 0.12f, 0.16f, 1};
};
