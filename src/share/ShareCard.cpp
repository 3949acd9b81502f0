/*
 * Turns a run into one frame of drawing: draw fills a local list from back to front, with the
 * background, rings, path, ball and then texts, and presents it once at the end. The helpers only
 * append to that list. Shapes and path quads share one triangle array, and each command covers one
 * unbroken range of it, so the path's range must be closed before the ball is added.
 */
#include "src/share/ShareCard.h"

#include <algorithm>
#include <cmath>

#include "engine/core/DetMath.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "src/art/ArtPaths.h"
#include "src/art/GameArt.h"
#include "src/art/RingGeometry.h"
#include "src/themes/NightLook.h"

namespace twq {

namespace {

// Canvas units (640 by 960, origin bottom left).
constexpr eng::Vec2 kCentre{320, 500};
constexpr float kPathInner = 56;   // where the path starts
constexpr float kPathOuter = 228;  // where the longest path ends
constexpr float kPathWidth = 2.6f;
constexpr float kRingDiameter = 500;
constexpr float kDegToRad = 3.14159265f / 180;

void addShape(eng::DrawList& list, const eng::VectorShape* shape, eng::Vec2 at, float scale, eng::Color tint) {
    // A null shape adds neither triangles nor a command.
    if (!shape) return;
    eng::CanvasCommand cmd;
    cmd.first = static_cast<uint32_t>(list.canvasTriangles.size());
    for (const eng::ShapeVertex& v : shape->triangles)
        list.canvasTriangles.push_back({{at.x + v.pos.x * scale, at.y + v.pos.y * scale}, v.color * tint});
    cmd.count = static_cast<uint32_t>(list.canvasTriangles.size()) - cmd.first;
    list.canvasCommands.push_back(cmd);
}

// Adds triangles but no command: the caller opens the range before its first quad and closes it
// after the last.
void addQuad(eng::DrawList& list, eng::Vec2 a, eng::Vec2 b, float width, eng::Color c) {
    eng::Vec2 d{b.x - a.x, b.y - a.y};
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    // Two equal points have no direction, and the divisions below would be by zero.
    if (len <= 0) return;
    eng::Vec2 n{-d.y / len * width * 0.5f, d.x / len * width * 0.5f};
    // A little past each end, so the joints of a bending line have no gaps.
    eng::Vec2 e{d.x / len * width * 0.25f, d.y / len * width * 0.25f};
    eng::Vec2 p0{a.x - e.x + n.x, a.y - e.y + n.y}, p1{a.x - e.x - n.x, a.y - e.y - n.y};
    eng::Vec2 p2{b.x + e.x - n.x, b.y + e.y - n.y}, p3{b.x + e.x + n.x, b.y + e.y + n.y};
    for (eng::Vec2 p : {p0, p1, p2, p0, p2, p3}) list.canvasTriangles.push_back({p, c});
}

void addText(eng::DrawList& list, const std::string& text, eng::Vec2 centre, float size, eng::Color c) {
    eng::DrawText t;
    t.text = &text;
    t.center = centre;
    t.size = {600, size * 1.4f};
    t.fontSize = size;
    t.color = c;
    // The command refers to its text by index, so the size is read before the push: the first text
    // gets 0.
    list.canvasCommands.push_back({eng::CanvasCommand::Kind::Text, static_cast<uint32_t>(list.texts.size()), 0});
    list.texts.push_back(t);
}

}  // namespace

void ShareCard::draw(eng::Renderer& renderer) const {
    eng::SpriteLibrary lib;
    art::registerGameArt(lib);
    const eng::Color ink = night ? eng::Color{0.93f, 0.94f, 0.97f, 1} : eng::Color{0.16f, 0.17f, 0.22f, 1};
    const eng::Color soft{ink.r, ink.g, ink.b, 0.72f};
    // Colours wrap around when the palette is short; the empty check also keeps the modulo from a
    // zero divisor.
    auto colour = [&](size_t i) { return palette.empty() ? ink : palette[i % palette.size()]; };

    eng::DrawList list;
    list.background = night ? NightLook::kNightBackground : NightLook::kDayBackground;
    addShape(list, lib.find(night ? art::paths::kBackgroundNight : art::paths::kBackgroundDay), {320, 480}, 1, eng::Color::white());

    // The rings closing in, faint behind the path: outer ones fainter, as they come from afar.
    const float ringScale = kRingDiameter / (2 * art::kRingOuterRadius);
    const int slots[] = {6, 5, 4};
    const float layers[] = {1.0f, 0.74f, 0.5f};
    for (int r = 0; r < 3; ++r)
        for (int i = 1; i <= slots[r]; ++i) {
            // Adding r shifts the colours by one per ring: piece 1 takes entries 0, 1 and 2 from
            // the outermost ring inwards.
            eng::Color c = colour(size_t(i - 1 + r));
            c.a = 0.22f + 0.12f * float(r);
            addShape(list, lib.find(art::paths::ringPiece(slots[r], i)), kCentre, ringScale * layers[r], c);
        }

    // The ball's path, unwound from the centre outwards, in the palette's colours as time goes on.
    const size_t n = angles.size();
    // A single angle makes no line, and n - 1 below would be zero.
    if (n >= 2) {
        const float outer = kPathOuter;
        // A run of 36000 frames gives step 15 and so 2400 points; below 4800 frames the step is 1
        // and no frame is skipped.
        const size_t step = std::max<size_t>(1, n / 2400);  // at most a few thousand pieces
        eng::CanvasCommand cmd;
        cmd.first = static_cast<uint32_t>(list.canvasTriangles.size());
        eng::Vec2 last{};
        for (size_t i = 0; i < n; i += step) {
            float t = float(i) / float(n - 1);
            // Halfway through the run, t = 0.5 gives 56 + 172 * 0.5 = 142.
            float radius = kPathInner + (outer - kPathInner) * t;
            float a = angles[i] * kDegToRad;
            eng::Vec2 p{kCentre.x + radius * eng::math::cos(a), kCentre.y + radius * eng::math::sin(a)};
            if (i > 0) {
                // Six equal bands of time: t = 0.5 gives band 3, while t = 1 would give 6 and is
                // held at 5.
                size_t band = std::min<size_t>(size_t(t * 6), 5);
                eng::Color c = colour(band);
                addQuad(list, last, p, kPathWidth, c);
            }
            last = p;
        }
        cmd.count = static_cast<uint32_t>(list.canvasTriangles.size()) - cmd.first;
        list.canvasCommands.push_back(cmd);
        // The ball where the run ended.
        addShape(list, lib.find(art::paths::character("Orb")), last, 34, ink);
    }

    // The list keeps the addresses of these strings, so they are named locals that outlive
    // present; a temporary would leave a dangling pointer.
    const std::string title = "TWIRQS";
    const std::string modeLine = mode + (fast ? " · FAST" : "");
    const std::string scoreText = std::to_string(score);
    const std::string scoreLabel = "SCORE";
    addText(list, title, {320, 900}, 64, ink);
    addText(list, modeLine, {320, 836}, 30, soft);
    addText(list, scoreText, {320, 140}, 110, ink);
    addText(list, scoreLabel, {320, 212}, 26, soft);
    addText(list, day, {320, 56}, 28, soft);

    renderer.present(list);
}

}  // namespace twq
