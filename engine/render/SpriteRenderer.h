#pragma once
// A picture in the world: the vector shape found at a resource path, drawn with the object's world
// transform and tinted by `color`. Drawn in order of `sortingOrder`, then creation order; a path
// that finds no picture draws nothing (and logs nothing).
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/CreationSerial.h"
#include "engine/render/SpriteCache.h"

namespace eng {

class SpriteRenderer : public ComponentOf<SpriteRenderer> {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(std::string path, Color tint = Color::white()) : sprite(std::move(path)), color(tint) {}

    std::string sprite;            // resource path in the engine's sprite library
    Color color = Color::white();  // multiplies every vertex colour of the shape
    int sortingOrder = 0;
    bool flipX = false;  // mirrors the picture about the object's origin
    bool flipY = false;

    const char* typeName() const override { return "SpriteRenderer"; }
    ComponentKind kind() const override { return ComponentKind::SpriteRenderer; }

    // The picture drawn now, or null.
    const VectorShape* shape();
    bool hasSprite() { return shape() != nullptr; }
    // The picture's size in world units at the object's current scale; zero without a picture.
    Vec2 worldSize();
    uint64_t creationOrder() const { return serial_.value(); }

    void onEnable() override;
    void onDisable() override;

private:
    SpriteCache cache_;
    CreationSerial serial_;
};

template <>
inline constexpr ComponentKind kindOf<SpriteRenderer> = ComponentKind::SpriteRenderer;

}  // namespace eng
