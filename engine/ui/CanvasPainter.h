#pragma once
// Fills the canvas part of a frame's draw list: every drawn interface tree in painter's order,
// images as canvas triangles (pictures fitted into their rectangles, radial fills cut to their
// angle), texts as text runs, colours multiplied by the alpha of the widget groups above them and
// by a held button's tint. Allocates nothing once the draw list has grown to the scene.
namespace eng {

class Engine;
struct DrawList;
struct UiNode;
class Image;
class Text;
struct Color;

class CanvasPainter {
public:
    static void paint(Engine& e, DrawList& out);
    // One object's widgets (what paint does per object), for tests and tools.
    static void paintNode(const UiNode& node, DrawList& out);

private:
    static void image(Image& img, const UiNode& node, const Color& tint, DrawList& out);
    static void text(Text& txt, const UiNode& node, const Color& tint, DrawList& out);
};

}  // namespace eng
