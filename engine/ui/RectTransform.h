#pragma once
// The layout rectangle of an interface object, as common UI toolkits define it: anchors in the
// parent's rectangle (0..1 each way), a pivot in the own rectangle, the pivot's offset from the
// anchors (anchoredPosition) and the size beyond the anchors' span (sizeDelta). The object's
// Transform gives scale and rotation about the pivot. The parent's rectangle is the reference; an
// object whose parent has no rectangle is laid out on the 640 by 960 canvas (origin bottom left).
// A root Canvas always covers the whole canvas, whatever its anchors and size say.
//
// The transform's local position is kept equal to the pivot's offset from the parent's pivot, so
// Transform::position() of an interface object is its pivot in canvas units and the transform
// tweens (move, shake) work on interface objects too. The two are reconciled whenever the layout
// is read (every frame's hit test and drawing, and the queries below): a changed local position
// with an unchanged anchored position moves the anchored position; otherwise the anchored
// position wins.
//
// A rectangle may sit elsewhere on a wide (landscape) screen, ScreenShape::isWide: `wide` gives its
// anchors and pivot there, where its anchored position takes it (`follow` of it per axis, plus
// `offset`) and a scale on what is drawn. Code that moves the anchored position or the transform
// (slides, tweens) goes on working on either screen; an axis that does not follow keeps the wide
// place whatever the code sets. Upright, `wide` changes nothing.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiFrame.h"

namespace eng {

class RectTransform : public ComponentOf<RectTransform> {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    struct Placement {
        Vec2 anchorMin{0.5f, 0.5f};
        Vec2 anchorMax{0.5f, 0.5f};
        Vec2 pivot{0.5f, 0.5f};
        Vec2 follow{1, 1};  // how much of the anchored position moves it, per axis (1 or 0)
        Vec2 offset{0, 0};
        float scale = 1;  // for what is not a control (a control keeps its size)
        // Drawn at the world's zoom too (ScreenShape::worldZoom): what stands round the world's
        // middle, at the world's size.
        bool withWorld = false;
    };
    // Unset: the rectangle sits the same on every screen.
    bool hasWide = false;
    Placement wide;
    // Sets the wide placement: anchored at one point (pivot kept), at `at` there if `fixed`, else
    // moved from the anchored position it has now to `at` and following it afterwards.
    void placeWide(Vec2 anchor, Vec2 at, bool fixed = false, float scale = 1, bool withWorld = false);

    const char* typeName() const override { return "RectTransform"; }
    ComponentKind kind() const override { return ComponentKind::RectTransform; }

    // Both anchors at one point of the parent (the usual fixed-size widget).
    void setAnchors(Vec2 point) { anchorMin = anchorMax = point; }
    // Anchors spanning the whole parent with the given margins: the rectangle stretches with it.
    void stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // The laid-out size.
    Vec2 size();
    // Gives the rectangle this size, whatever the anchors (keeps the anchored position).
    void setSize(Vec2 size);
    // The rectangle on the canvas from the layout alone: parents' scale and rotation left out.
    Rect canvasRect();
    // The map from this rectangle's own space (origin at the pivot) to the canvas, through every
    // parent's scale and rotation.
    Affine2 canvasMatrix();
    // Corners on the canvas, scale and rotation included: lower left, upper left, upper right,
    // lower right.
    void canvasCorners(Vec2 out[4]);
    Vec2 canvasCenter();
    Vec2 canvasPivot();
    // Is a canvas point inside the rectangle as it is drawn (scale and rotation included)?
    bool contains(Vec2 canvasPoint);
    UiFrame frame();

private:
    friend struct UiFrame;
    // Size and local position in a parent of the given frame; reconciles the anchored position
    // with the transform first.
    void place(const UiFrame& parent, const Placement& p, bool coversCanvas, Vec2& size, Vec2& localPos);
    // What the rectangle sits by on this screen: its own fields, or the wide placement.
    Placement placement(bool wideScreen) const;

    Vec2 syncedAnchored_{0, 0};
    Vec2 syncedLocal_{0, 0};
};

template <>
inline constexpr ComponentKind kindOf<RectTransform> = ComponentKind::RectTransform;

}  // namespace eng
