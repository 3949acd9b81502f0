/*
 * Registers frame drawing and pointer hit testing with an engine; a flag in that engine's
 * DrawRegistry turns repeated calls into no-ops.
 */
#include "engine/ui/InstallInterface.h"

#include "engine/core/Engine.h"
#include "engine/render/DrawRegistry.h"
#include "engine/render/FrameDrawer.h"
#include "engine/ui/InterfaceQuery.h"

namespace eng {

void installInterface(Engine& e) {
    DrawRegistry& reg = DrawRegistry::of(e);
    if (reg.interfaceInstalled) return;
    reg.interfaceInstalled = true;
    // Both lambdas keep this pointer, so they may run only while the engine exists.
    Engine* engine = &e;
    e.addDrawHook([engine](DrawList& out) { FrameDrawer::draw(*engine, out); });
    e.setPointerHitTest([engine](Vec2 p) { return InterfaceQuery::hit(*engine, p) != nullptr; });
}

}  // namespace eng
