#pragma once
// How an interface object sits on the canvas once laid out: its rectangle's size and pivot, the map
// from its own space (origin at the pivot, canvas units) to canvas space through every parent's
// position, scale and rotation, and the pivot's place on the canvas ignoring scale and rotation.
//
// The reference frame, what an object without a layout rectangle stands for, is the whole screen
// (ScreenShape): the 640 by 960 canvas with its origin at the lower left corner, reaching past it
// where the screen has room. A root canvas covers it. A frame carries how far the safe area lies
// inside each of its edges (a notch, a home indicator): an object laid out in it keeps inside the
// safe area, except along an axis its anchors span whole (backgrounds and dimming layers reach the
// screen's edges, and pass the insets on to what they hold).
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Rect.h"

namespace eng {

class Engine;
class GameObject;
struct ScreenShape;

struct UiFrame {
    Vec2 size{DrawList::kCanvasWidth, DrawList::kCanvasHeight};
    Vec2 pivot{0, 0};
    Affine2 matrix{};       // own space -> canvas
    Vec2 origin{0, 0};      // the pivot on the canvas, unscaled and unturned
    bool reference = true;  // the canvas itself, not an object's rectangle
    // Where a child's layout box sits against the pivot's place (the safe part of the frame,
    // given to a child that keeps to it); the pivot's place itself stays, so transform
    // positions stay canvas positions.
    Vec2 shift{0, 0};
    // The safe area's distance inside each edge (left, bottom, right, top), unscaled units.
    float insetLeft = 0, insetBottom = 0, insetRight = 0, insetTop = 0;

    // The rectangle in own space (relative to the pivot).
    Rect localRect() const { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }
    // The rectangle on the canvas as the layout gives it, without scale or rotation.
    Rect canvasRect() const { return {origin.x - pivot.x * size.x, origin.y - pivot.y * size.y, size.x, size.y}; }
    Vec2 localCenter() const { return {(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y}; }
    // Is a canvas point inside the rectangle as drawn? A rectangle scaled to nothing holds nothing.
    bool contains(Vec2 canvasPoint) const;
    // The area a press takes, in own space: the rectangle grown about its centre to at least
    // `touchSize` canvas units as drawn. Drawn smaller than its size (shrinking away, say), it
    // grows only to `touchSize` own units, so it shrinks with what is drawn.
    Rect pressRect(Vec2 touchSize) const;
    bool pressContains(Vec2 canvasPoint, Vec2 touchSize) const;

    // The reference frame of a screen.
    static UiFrame screen(const ScreenShape& s);
    static UiFrame screen(const Engine& e);
    // Lays out `o` inside `parent` (the frame of o's parent). Objects without a layout rectangle
    // get the reference frame. Brings the rectangle's anchored position and the transform's local
    // position into agreement first (see RectTransform).
    static UiFrame layout(GameObject& o, const UiFrame& parent);
    // The frame of `o`, laid out through all its parents.
    static UiFrame of(GameObject& o);

private:
    static UiFrame through(GameObject& o);
};

}  // namespace eng
