#pragma once
#include "engine/core/Math.h"
#include "engine/render/VectorShape.h"

namespace art {

// Ring pictures are drawn in world units around the ring's centre. At scale 1 a ring spans
// past the sides of the view (half-height 5, 640 by 960), so it comes in from outside and
// shrinks onto the ball's orbit: the ball meets a ring when orbit radius = scale * radius.
inline constexpr float kRingOuterRadius = 4.6f;
inline constexpr float kRingInnerRadius = 4.15f;
inline constexpr float kRingMidRadius = (kRingOuterRadius + kRingInnerRadius) * 0.5f;
inline constexpr float kRingThickness = kRingOuterRadius - kRingInnerRadius;

// Neighbouring pieces are parted by this angle, half of it taken from each piece, so that a
// ring reads as pieces; the gap is far narrower than the ball, which always touches a piece.
inline constexpr float kRingPieceGapDeg = 1.6f;
// Piece 1 begins at the top of the ring and the pieces follow counter-clockwise.
inline constexpr float kRingFirstPieceDeg = 90.0f;
// Segments of a whole circle; a piece takes its share.
inline constexpr int kRingCircleSegments = 48;

// Angle range of piece `index` (1-based, the order of a ring's pieces) of a ring with `slots`
// pieces, gaps left out. Sweep is counter-clockwise.
float ringPieceStartDeg(int slots, int index);
float ringPieceSweepDeg(int slots);
int ringPieceSegments(int slots);

// The rainbow slot picture "Rainbow6Sides/R_0<n>" lies where piece `index` of a six-slot ring
// lies, with n = 5 - index, or 11 - index when that is not above 0 (how the rings pick it).
int rainbowSlotNumberForIndex(int index);
int rainbowSlotIndexForNumber(int n);

// An annular sector: `segments` quads between innerR and outerR from startDeg over sweepDeg
// (counter-clockwise from +x; a negative sweep is taken from the other end). Each quad is one
// convex part, with the same corners as its two triangles, so a collider built from
// convexParts matches what is drawn. An inner radius of 0 gives a pie of triangles.
eng::VectorShape makeAnnularSector(float innerR, float outerR, float startDeg, float sweepDeg, int segments, eng::Color color);

// Piece `index` of a `slots` ring at its place, white so that the renderer's colour shows.
eng::VectorShape makeRingPiece(int slots, int index, eng::Color color = eng::Color::white());

}  // namespace art
