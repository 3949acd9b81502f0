#pragma once
// The world camera: an orthographic view `size` world units above and below its object's position,
// turned by its object's rotation (so a shake of the camera object shakes the view), with the
// background colour behind the world. The view fills the 640 by 960 canvas. The main camera is the
// first enabled camera in play, in creation order.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/CreationSerial.h"

namespace eng {

class Engine;

class Camera : public ComponentOf<Camera> {
public:
    float size = 5;  // orthographic half-height in world units
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};

    const char* typeName() const override { return "Camera"; }
    ComponentKind kind() const override { return ComponentKind::Camera; }

    static Camera* main(Engine& e);

    Vec2 center() const;
    float rotation() const;
    // Visible width and height in world units.
    Vec2 viewSize() const;
    // Between world points and canvas points (640 by 960, origin bottom left).
    Vec2 worldToCanvas(Vec2 world) const;
    Vec2 canvasToWorld(Vec2 canvas) const;

    uint64_t creationOrder() const { return serial_.value(); }
    void onEnable() override;
    void onDisable() override;

private:
    CreationSerial serial_;
};

template <>
inline constexpr ComponentKind kindOf<Camera> = ComponentKind::Camera;

}  // namespace eng
