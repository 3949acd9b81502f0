#pragma once
// Hooks the interface and the world sprites into an engine, once however often it is called: the
// draw hook that fills each frame's draw list (FrameDrawer) and the pointer hit test behind
// Input::pointerOverInterface() (InterfaceQuery::hit). Canvases, sprite renderers, cameras and
// event systems call it when they come into play; the app may call it up front as well.
namespace eng {

class Engine;

void installInterface(Engine& e);

}  // namespace eng
