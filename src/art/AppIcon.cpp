/*
 * Renders the app icon without a window, from the same registered pictures the game uses.
 * renderAppIcon() fills a draw list through addShape(), draws it larger than asked for, and
 * squareOf() cuts out the middle square and averages it down. A second drawing, of a white rounded
 * square on black, goes the same way and supplies the transparency.
 */
#include "src/art/AppIcon.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/OffscreenRenderer.h"
#include "engine/core/DetMath.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteLibrary.h"
#include "src/art/ArtPaths.h"
#include "src/art/BasicShapes.h"
#include "src/art/GameArt.h"
#include "src/art/RingGeometry.h"

namespace art {

namespace {

// The icon is the middle square of the canvas: 640 by 640 around the canvas centre.
constexpr eng::Vec2 kCentre{320, 480};
constexpr float kRingDiameter = 520;  // canvas units, outer edge
constexpr float kBallSize = 112;
constexpr float kBallAngleDeg = 120;  // the middle of piece 1, which starts at the top
constexpr float kBallDistance = 150;
constexpr float kCornerRadius = 132;
constexpr float kSquare = 608;

// Appends the triangles, scaled about the shape's origin and then moved, plus one command that
// covers their range. The start is read before appending, the count after. A picture the library
// lacks arrives as null and is left out.
void addShape(eng::DrawList& list, const eng::VectorShape* shape, eng::Vec2 at, float scale, eng::Color tint) {
    if (!shape) return;
    eng::CanvasCommand cmd;
    cmd.first = static_cast<uint32_t>(list.canvasTriangles.size());
    for (const eng::ShapeVertex& v : shape->triangles)
        list.canvasTriangles.push_back({{at.x + v.pos.x * scale, at.y + v.pos.y * scale}, v.color * tint});
    cmd.count = static_cast<uint32_t>(list.canvasTriangles.size()) - cmd.first;
    list.canvasCommands.push_back(cmd);
}

// The square part of a picture of the whole canvas, scaled down by `factor` (box filter).
std::vector<uint8_t> squareOf(const eng::OffscreenRenderer& r, int size, int factor) {
    const int big = size * factor;
    // For size 512 and factor 4 the picture is 2048 by 3072, so the square starts at row 512.
    // There is no such offset for columns: the picture must be exactly size times factor wide.
    const int top = (r.height() - big) / 2;
    std::vector<uint8_t> out(size_t(size) * size * 4);
    const uint8_t* px = r.pixels();
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < factor; ++dy)
                    for (int dx = 0; dx < factor; ++dx)
                        sum += px[(size_t(top + y * factor + dy) * r.width() + size_t(x * factor + dx)) * 4 + c];
                // Half the divisor is added to round to nearest: with factor 4, a sum of 1000
                // gives 1008 / 16 = 63.
                out[(size_t(y) * size + x) * 4 + c] = static_cast<uint8_t>((sum + factor * factor / 2) / (factor * factor));
            }
    return out;
}

}  // namespace

std::vector<uint8_t> renderAppIcon(int size, const std::vector<eng::Color>& palette) {
    size = std::clamp(size, 1, 4096);
    // Small icons are drawn at most four times larger: 64 and 512 both give 4, 1024 gives 2. At
    // 4096 the division gives 0, which the clamp raises to 1.
    const int factor = std::clamp(2048 / size, 1, 4);
    const int width = size * factor;
    const int height = width * 3 / 2;  // the canvas is 640 by 960
    eng::SpriteLibrary lib;
    registerGameArt(lib);
    // A short palette repeats, so with three colours pieces 4 to 6 look like 1 to 3. An empty one
    // gives white.
    auto colour = [&](size_t i) { return palette.empty() ? eng::Color::white() : palette[i % palette.size()]; };

    eng::DrawList picture;
    picture.background = eng::Color::black();
    addShape(picture, lib.find(paths::kBackgroundNight), kCentre, 1, eng::Color::white());
    // The ring is drawn a little bolder than in play, so it still reads at 64 pixels.
    const float ringScale = kRingDiameter / (2 * kRingOuterRadius);
    // Copies shrunk to 95 and 90 percent thicken the ring inwards, while its outer edge stays at
    // 520 units.
    for (float layer : {1.0f, 0.95f, 0.9f})
        for (int i = 1; i <= 6; ++i)
            addShape(picture, lib.find(paths::ringPiece(6, i)), kCentre, ringScale * layer, colour(size_t(i - 1)));
    const float a = kBallAngleDeg * 3.14159265f / 180;
    eng::Vec2 ball{kCentre.x + kBallDistance * eng::math::cos(a), kCentre.y + kBallDistance * eng::math::sin(a)};
    // Character art fits a box of one unit, so the scale is its size in canvas units.
    addShape(picture, lib.find(paths::character("Orb")), ball, kBallSize, colour(0));

    eng::DrawList mask;
    mask.background = eng::Color::black();
    eng::VectorShape square = makeRoundedRect(kSquare, kSquare, kCornerRadius, eng::Color::white());
    addShape(mask, &square, kCentre, 1, eng::Color::white());

    eng::OffscreenRenderer r(width, height, {}, false);
    r.present(picture);
    // Copied out before the mask is drawn, because the same renderer then replaces its pixels.
    std::vector<uint8_t> icon = squareOf(r, size, factor);
    r.present(mask);
    std::vector<uint8_t> alpha = squareOf(r, size, factor);
    // The mask is grey, so its red byte serves as alpha: 255 inside, 0 outside, values between on
    // the smoothed edge. The colours are not multiplied by it.
    for (size_t i = 0; i < icon.size(); i += 4) icon[i + 3] = alpha[i];
    return icon;
}

}  // namespace art
