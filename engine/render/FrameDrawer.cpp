#include "engine/render/FrameDrawer.h"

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
    if (Camera* cam = Camera::main(e)) {
        out.background = cam->backgroundColor;
        out.cameraCenter = cam->center();
        out.cameraHalfHeight = cam->size;
        out.cameraRotation = cam->rotation();
    } else {
        out.background = defaults.background;
        out.cameraCenter = defaults.cameraCenter;
        out.cameraHalfHeight = defaults.cameraHalfHeight;
        out.cameraRotation = defaults.cameraRotation;
    }
}

void FrameDrawer::drawWorld(Engine& e, DrawList& out) {
    DrawRegistry& reg = DrawRegistry::of(e);
    reg.sortSprites();
    for (SpriteRenderer* sr : reg.sprites) {
        if (!sr->isActiveAndEnabled() || sr->color.a <= 0) continue;
        const VectorShape* shape = sr->shape();
        if (!shape) continue;
        Affine2 m = sr->transform().worldMatrix();
        if (sr->flipX) m = m * Affine2{-1, 0, 0, 1, 0, 0};
        if (sr->flipY) m = m * Affine2{1, 0, 0, -1, 0, 0};
        const Color tint = sr->color;
        const auto& tris = shape->triangles;
        const size_t n = tris.size() / 3 * 3;
        for (size_t i = 0; i < n; ++i) out.worldTriangles.push_back({m.apply(tris[i].pos), tris[i].color * tint});
    }
}

}  // namespace eng
