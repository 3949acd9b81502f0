#pragma once
// A picture in its object's layout rectangle: the vector shape at `sprite` fitted into the
// rectangle (keeping its proportions with preserveAspect), tinted by `color`. With no sprite path
// it is a plain rectangle of `color`; a path that finds no picture draws nothing. The radial fill
// shows only the part of the picture within fillAmount x 360 degrees, measured from the top,
// clockwise unless told otherwise. Pictures are drawn centred on their own origin, their `size`
// being the box that is fitted to the rectangle.
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/SpriteCache.h"

namespace eng {

enum class ImageFill : uint8_t { Simple, Radial360 };

class Image : public ComponentOf<Image> {
public:
    Image() = default;
    explicit Image(Color c, std::string path = {}) : color(c), sprite(std::move(path)) {}

    Color color = Color::white();
    std::string sprite;  // resource path; empty: a plain rectangle
    bool preserveAspect = false;
    ImageFill fillType = ImageFill::Simple;
    bool fillClockwise = true;
    bool raycastTarget = true;  // takes the pointer over its rectangle

    const char* typeName() const override { return "Image"; }
    ComponentKind kind() const override { return ComponentKind::Image; }

    // Kept within 0..1, as the fill's users expect of it.
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float v) { fillAmount_ = clamp01(v); }

    // The picture drawn now: null for a plain rectangle or a path that finds nothing.
    const VectorShape* shape();
    bool drawsNothing();  // a path is set and finds no picture

private:
    float fillAmount_ = 1;
    SpriteCache cache_;
};

template <>
inline constexpr ComponentKind kindOf<Image> = ComponentKind::Image;

}  // namespace eng
