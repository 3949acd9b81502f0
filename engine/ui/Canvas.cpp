#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/render/DrawRegistry.h"
#include "engine/ui/InstallInterface.h"

namespace eng {

bool Canvas::isRoot() const {
    ++frameCounters().hierarchyWalks;
    for (GameObject* p = gameObject().parent(); p; p = p->parent())
        if (Canvas* c = p->getComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

void Canvas::onEnable() {
    Engine& e = gameObject().engine();
    installInterface(e);  // whatever is drawn gets the drawer, with or without an event system
    DrawRegistry::add(DrawRegistry::of(e).canvases, this);
}

void Canvas::onDisable() { DrawRegistry::remove(DrawRegistry::of(gameObject().engine()).canvases, this); }

}  // namespace eng
