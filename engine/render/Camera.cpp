/*
 * Keeps enabled cameras listed in the engine's DrawRegistry, picks the main one from that list and
 * converts points between the world and the canvas. Both conversions build on center(), rotation()
 * and size, and undo each other while size is positive.
 */
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawRegistry.h"
#include "engine/ui/InstallInterface.h"

namespace eng {

namespace {
constexpr Vec2 kCanvasCenter{DrawList::kCanvasWidth * 0.5f, DrawList::kCanvasHeight * 0.5f};
}

Camera* Camera::main(Engine& e) {
    Camera* best = nullptr;
    for (Camera* c : DrawRegistry::of(e).cameras)
        if (c->isActiveAndEnabled() && (!best || c->creationOrder() < best->creationOrder())) best = c;
    return best;
}

Vec2 Camera::center() const { return transform().position().xy(); }

float Camera::rotation() const { return transform().rotation(); }

Vec2 Camera::viewSize() const {
    float h = 2 * size;
    return {h * DrawList::kCanvasWidth / DrawList::kCanvasHeight, h};
}

// With size 5 one world unit is 480 / 5 = 96 canvas units, so a point one unit right of an
// unturned camera's centre lands at (416, 480).
Vec2 Camera::worldToCanvas(Vec2 world) const {
    // A size of zero or less gives no usable scale to divide by.
    if (size <= 0) return kCanvasCenter;
    float ppu = DrawList::kCanvasHeight * 0.5f / size;
    Vec2 d = eng::rotate(world - center(), -rotation());
    return kCanvasCenter + d * ppu;
}

Vec2 Camera::canvasToWorld(Vec2 canvas) const {
    if (size <= 0) return center();
    float upp = size / (DrawList::kCanvasHeight * 0.5f);
    Vec2 d = eng::rotate((canvas - kCanvasCenter) * upp, rotation());
    return center() + d;
}

void Camera::onEnable() {
    Engine& e = gameObject().engine();
    installInterface(e);  // whatever is drawn gets the drawer, with or without an event system
    DrawRegistry::add(DrawRegistry::of(e).cameras, this);
}

void Camera::onDisable() { DrawRegistry::remove(DrawRegistry::of(gameObject().engine()).cameras, this); }

}  // namespace eng
