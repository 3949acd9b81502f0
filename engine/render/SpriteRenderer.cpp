/*
 * Lists enabled sprite renderers in the engine's DrawRegistry and finds their picture through the
 * cache, which worldSize() relies on too.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Engine.h"
#include "engine/render/DrawRegistry.h"
#include "engine/ui/InstallInterface.h"

namespace eng {

const VectorShape* SpriteRenderer::shape() {
    // A destroyed component is turned away before its object is asked for the engine.
    if (destroyed()) return nullptr;
    return cache_.find(gameObject().engine().sprites(), sprite);
}

Vec2 SpriteRenderer::worldSize() {
    const VectorShape* s = shape();
    if (!s) return {};
    Vec3 scale = transform().lossyScale();
    // A mirrored scale still gives a positive size: width 3 at scale -2 is 6.
    return {s->size.x * std::fabs(scale.x), s->size.y * std::fabs(scale.y)};
}

void SpriteRenderer::onEnable() {
    Engine& e = gameObject().engine();
    installInterface(e);  // whatever is drawn gets the drawer, with or without an event system
    DrawRegistry::add(DrawRegistry::of(e).sprites, this);
}

void SpriteRenderer::onDisable() { DrawRegistry::remove(DrawRegistry::of(gameObject().engine()).sprites, this); }

}  // namespace eng
