#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/render/DrawRegistry.h"
#include "engine/ui/InstallInterface.h"

namespace eng {

bool Canvas::isRoot() const {
    const GameObject* p = gameObject().parent();
    return !p || !p->canvasInChain();
}

void Canvas::onEnable() {
    Engine& e = gameObject().engine();
    installInterface(e);  // whatever is drawn gets the drawer, with or without an event system
    DrawRegistry::add(DrawRegistry::of(e).canvases, this);
}

void Canvas::onDisable() { DrawRegistry::remove(DrawRegistry::of(gameObject().engine()).canvases, this); }

}  // namespace eng
