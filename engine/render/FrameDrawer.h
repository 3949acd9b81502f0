#pragma once
// Fills one frame's draw list from the scene: the main camera's view and background, the world
// triangles of every sprite renderer in play (sorting order, then creation order; each vertex
// through its object's world matrix, colour times the tint), then the interface (CanvasPainter).
// eng::installInterface registers it as the engine's draw hook.
namespace eng {

class Engine;
struct DrawList;

class FrameDrawer {
public:
    static void draw(Engine& e, DrawList& out);
    static void drawCamera(Engine& e, DrawList& out);
    static void drawWorld(Engine& e, DrawList& out);
};

}  // namespace eng
