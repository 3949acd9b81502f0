#pragma once
#include <string_view>

#include "engine/render/SpriteLibrary.h"
#include "engine/render/VectorShape.h"

namespace art {

// The marks that tell the palette's colours apart without colour: one shape per palette slot, the
// same in every theme and look. Each is a near-black shape in a white rim, readable on any piece
// colour and on the ball, and it stays readable in grey. All point up (+y) and are mirror-symmetric
// about the y axis, so a mirrored ball shows the same mark; none is another turned (no square and a
// square diamond), since the marks turn with their pieces.
inline constexpr int kColorShapeCount = 8;
inline constexpr float kColorShapeRim = 0.11f;  // width of the white rim, in the 1x1 box
inline constexpr float kColorShapeCoreGrey = 0.08f;

// "circle", "triangle", "square", "diamond", "star", "cross", "heart", "ring" for slots 0 to 7;
// "none" for any other slot.
std::string_view colorShapeName(int slot);
// The mark of a slot, 1x1, full colour (give it a white renderer colour). Slots outside
// 0..kColorShapeCount-1 give an empty shape.
eng::VectorShape makeColorShape(int slot);

// "Marks/<name>" for every slot.
void addColorShapeArt(eng::SpriteLibrary& lib);

}  // namespace art
