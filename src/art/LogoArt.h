#pragma once
#include "engine/core/Math.h"
#include "engine/render/SpriteLibrary.h"

namespace art {

// The title lettering and its two gears, in canvas units. The gears are separate pictures
// because they turn: equal cogs that mesh, so turning them at the same rate in opposite
// senses looks right. Offsets are from the centre of the lettering's rectangle.
inline constexpr eng::Vec2 kLogoTextSize{560, 120};
inline constexpr eng::Vec2 kLogoGearSize{84, 84};
inline constexpr eng::Vec2 kLogoGear1Offset{-204, 88};
inline constexpr eng::Vec2 kLogoGear2Offset{-145, 122};

// "Logo/Text", "Logo/Gear1", "Logo/Gear2".
void addLogoArt(eng::SpriteLibrary& lib);

}  // namespace art
