#include "src/art/RingArt.h"

#include <algorithm>
#include <cmath>

#include "engine/core/DetMath.h"
#include "src/art/ArtPaths.h"
#include "src/art/RingGeometry.h"
#include "src/art/ShapeBuilder.h"

namespace art {

using eng::Color;

namespace {

// t in [0, 1) runs once around the six colours and back to the first.
Color rainbowAt(bool night, float t) {
    const auto& c = rainbowColors(night);
    float x = t - std::floor(t);
    float f = x * 6;
    int i = std::min(5, static_cast<int>(f));
    return eng::lerp(c[static_cast<size_t>(i)], c[static_cast<size_t>((i + 1) % 6)], f - i);
}

// Colours every vertex by its angle, mapped through t(angle) = t0 + (angle - start) / sweep * dt.
void colourAlongArc(eng::VectorShape& s, float startDeg, float sweepDeg, float t0, float dt, bool night, bool wrap) {
    for (auto& v : s.triangles) {
        float a = eng::math::atan2(v.pos.y, v.pos.x) * eng::kRad2Deg;
        float rel = a - startDeg;
        rel -= 360.0f * std::floor(rel / 360.0f);
        // A vertex at the very end may come out as a full turn short.
        if (rel > sweepDeg + 0.5f) rel = (rel > 180 + sweepDeg * 0.5f) ? 0 : sweepDeg;
        float u = std::clamp(rel / sweepDeg, 0.0f, 1.0f);
        float t = t0 + u * dt;
        v.color = wrap ? rainbowAt(night, t) : rainbowAt(night, std::min(t, 0.9999f));
    }
}

}  // namespace

const std::array<Color, 6>& rainbowColors(bool night) {
    static const std::array<Color, 6> day = {rgb(244, 84, 92),  rgb(255, 152, 64), rgb(255, 212, 74),
                                             rgb(84, 206, 124), rgb(72, 154, 244), rgb(160, 106, 236)};
    static const std::array<Color, 6> dark = {rgb(255, 110, 130), rgb(255, 172, 96),  rgb(255, 228, 120),
                                              rgb(112, 234, 160), rgb(108, 186, 255), rgb(192, 146, 255)};
    return night ? dark : day;
}

eng::VectorShape makeRainbowPiece(int index, bool night) {
    float start = ringPieceStartDeg(6, index), sweep = ringPieceSweepDeg(6);
    auto s = makeAnnularSector(kRingInnerRadius, kRingOuterRadius, start, sweep, ringPieceSegments(6), Color::white());
    // Piece 1 starts at the top; the colours follow the angle so that the ring is one wheel.
    float t0 = (start - kRingFirstPieceDeg) / 360.0f;
    colourAlongArc(s, start, sweep, t0, sweep / 360.0f, night, true);
    return s;
}

eng::VectorShape makeRainbowSlot(int slots, int index, bool night) {
    float start = ringPieceStartDeg(slots, index), sweep = ringPieceSweepDeg(slots);
    // More segments than a plain piece: six colours along one piece need them.
    auto s = makeAnnularSector(kRingInnerRadius, kRingOuterRadius, start, sweep, std::max(12, ringPieceSegments(slots)),
                               Color::white());
    colourAlongArc(s, start, sweep, 0.0f, 5.0f / 6.0f, night, false);
    return s;
}

void addRingArt(eng::SpriteLibrary& lib) {
    for (int slots : {4, 5, 6})
        for (int k = 1; k <= slots; ++k) lib.add(paths::ringPiece(slots, k), makeRingPiece(slots, k));
    for (int k = 1; k <= 6; ++k) {
        lib.add(paths::rainbowPiece(k, false), makeRainbowPiece(k, false));
        lib.add(paths::rainbowPiece(k, true), makeRainbowPiece(k, true));
    }
    for (int n = 1; n <= 6; ++n) lib.add(paths::rainbowSlot(n), makeRainbowSlot(6, rainbowSlotIndexForNumber(n), false));
}

}  // namespace art
