/*
 * Turns the scene into one frame's draw list, in an order that matters. The camera step first
 * writes the view into the list, the world step reads it back to drop triangles out of sight, and
 * the interface is painted last. World triangles are only appended, so the caller must pass a list
 * already cleared.
 */
#include "engine/render/FrameDrawer.h"

#include <cmath>

#include "engine/core/DetMath.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasPainter.h"

namespace eng {

void FrameDrawer::draw(Engine& e, DrawList& out) {
    drawCamera(e, out);
    drawWorld(e, out);
    CanvasPainter::paint(e, out);
}

void FrameDrawer::drawCamera(Engine& e, DrawList& out) {
    const DrawList defaults;
    const ScreenShape& screen = e.screen();
    out.viewMin = {screen.x, screen.y};
    out.viewMax = {screen.x + screen.width, screen.y + screen.height};
    out.worldZoom = screen.worldZoom();
    if (Camera* cam = Camera::main(e)) {
        out.background = cam->backgroundColor;
        out.cameraCenter = cam->center();
        out.cameraHalfHeight = cam->size;
        out.cameraRotation = cam->rotation();
    } else {
        // A reused list still holds the last camera's values, and clear() leaves them alone, so
        // they are reset here.
        out.background = defaults.background;
        out.cameraCenter = defaults.cameraCenter;
        out.cameraHalfHeight = defaults.cameraHalfHeight;
        out.cameraRotation = defaults.cameraRotation;
    }
}

void FrameDrawer::drawWorld(Engine& e, DrawList& out) {
    DrawRegistry& reg = DrawRegistry::of(e);
    // Triangles are pushed in this order and later ones cover earlier ones, so the sort must come
    // before the loop.
    reg.sortSprites();
    // The drawn view (the screen, which may reach past the camera's own view) as an upright box
    // (a turned camera's view fits in a larger one), a little wider: what lies wholly outside it
    // is never seen, nor is a triangle with no area or no opacity. Drawing only: nothing the
    // game's steps read depends on it.
    const float perUnit = out.worldScale() > 0 ? 1 / out.worldScale() : 0;
    // Half the view in world units: a 640 by 960 screen with camera size 5 has 96 canvas units per
    // world unit, giving 3.33 by 5. Turned 90 degrees, the box below becomes about 5.05 by 3.37
    // with its margin. A camera size of zero gives a box of no extent instead of a division by
    // zero.
    const float hx = out.viewSize().x * 0.5f * perUnit, hy = out.viewSize().y * 0.5f * perUnit;
    const float co = std::fabs(eng::math::cos(out.cameraRotation * kDeg2Rad)),
                si = std::fabs(eng::math::sin(out.cameraRotation * kDeg2Rad));
    const float bx = (hx * co + hy * si) * 1.01f, by = (hx * si + hy * co) * 1.01f;
    const float left = out.cameraCenter.x - bx, right = out.cameraCenter.x + bx;
    const float bottom = out.cameraCenter.y - by, top = out.cameraCenter.y + by;
    for (SpriteRenderer* sr : reg.sprites) {
        if (!sr->isActiveAndEnabled() || sr->color.a <= 0) continue;
        const VectorShape* shape = sr->shape();
        if (!shape) continue;
        Affine2 m = sr->transform().worldMatrix();
        // Multiplied on the right, so the mirroring happens in the shape's own space, before the
        // object is turned and placed.
        if (sr->flipX) m = m * Affine2{-1, 0, 0, 1, 0, 0};
        if (sr->flipY) m = m * Affine2{1, 0, 0, -1, 0, 0};
        const Color tint = sr->color;
        const auto& tris = shape->triangles;
        // Rounds down to whole triangles (8 vertices give 6), which keeps i + 2 in range.
        const size_t n = tris.size() / 3 * 3;
        for (size_t i = 0; i < n; i += 3) {
            const DrawVertex v[3] = {{m.apply(tris[i].pos), tris[i].color * tint},
                                     {m.apply(tris[i + 1].pos), tris[i + 1].color * tint},
                                     {m.apply(tris[i + 2].pos), tris[i + 2].color * tint}};
            if (v[0].color.a <= 0 && v[1].color.a <= 0 && v[2].color.a <= 0) continue;
            // The absolute value ignores winding, so triangles mirrored by a flip are kept.
            if (std::fabs(cross(v[1].pos - v[0].pos, v[2].pos - v[0].pos)) < 1e-9f) continue;
            // Dropped only when all three corners lie beyond the same edge; a large triangle with
            // every corner outside may still cover the view.
            if ((v[0].pos.x < left && v[1].pos.x < left && v[2].pos.x < left) ||
                (v[0].pos.x > right && v[1].pos.x > right && v[2].pos.x > right) ||
                (v[0].pos.y < bottom && v[1].pos.y < bottom && v[2].pos.y < bottom) ||
                (v[0].pos.y > top && v[1].pos.y > top && v[2].pos.y > top))
                continue;
            out.worldTriangles.push_back(v[0]);
            out.worldTriangles.push_back(v[1]);
            out.worldTriangles.push_back(v[2]);
        }
    }
}

}  // namespace eng
