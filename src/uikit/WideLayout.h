#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class GameObject;
class Image;
class RectTransform;
}  // namespace eng

// The wide (landscape) arrangement of a group of interface objects. Each object added keeps the
// place it was built with for an upright screen and gets another for a wide one (ScreenShape::
// wider than tall: less than 960 units of height, room at the sides); a picture may change too (a wide card
// for a card turned on its side). Whenever the screen turns from one to the other, every object
// takes that shape's place, shown or not, so a panel opened later opens arranged.
//
// It sits on an object that stays active (a canvas): one comparison a frame, nothing written
// while the screen keeps its shape, and nothing at all on a screen that is never wide.
class WideLayout : public eng::ComponentOf<WideLayout> {
public:
    // Where a rectangle stands: anchors (both at one point), pivot, offset and size.
    struct Place {
        eng::Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
        eng::Vec2 anchoredPosition{0, 0}, sizeDelta{0, 0};
    };

    const char* typeName() const override { return "WideLayout"; }
    void update() override;

    // The one on `o`, added if there is none yet.
    static WideLayout& On(eng::GameObject& o);

    // `o` (which has a layout rectangle) moves to `pos` on a wide screen, keeping its anchors
    // and size, or also takes `size`, or stands at another `anchor` point.
    void move(eng::GameObject& o, eng::Vec2 pos);
    void place(eng::GameObject& o, eng::Vec2 pos, eng::Vec2 size);
    void place(eng::GameObject& o, eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size);
    void place(eng::GameObject& o, const Place& wide);
    // The picture shows `wideSprite` on a wide screen.
    void addPicture(eng::Image& image, std::string wideSprite);

    // The place `o` has now.
    static Place PlaceOf(eng::GameObject& o);
    // Is the wide arrangement in place?
    bool wide() const { return applied_ == 1; }

private:
    struct Entry {
        eng::Ref<eng::RectTransform> rect;
        Place upright, wide;
    };
    struct Picture {
        eng::Ref<eng::Image> image;
        std::string upright, wide;
    };
    void apply(bool wide);
    static void put(eng::RectTransform& r, const Place& p);

    std::vector<Entry> entries_;
    std::vector<Picture> pictures_;
    int applied_ = -1;  // -1: the built (upright) places, nothing applied yet
};
