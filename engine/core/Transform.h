#pragma once
#include "engine/core/Math.h"

namespace eng {

class GameObject;

// Position, rotation about the view axis and scale, relative to the parent. World values are
// computed through the parent chain; a mirrored (negative) scale is allowed.
struct Transform {
    Vec3 localPosition;
    float localRotation = 0;  // degrees, counter-clockwise
    Vec3 localScale{1, 1, 1};

    Vec3 position() const;
    void setPosition(Vec3 world);
    float rotation() const;
    void setRotation(float worldDegrees);
    Vec3 lossyScale() const;
    Affine2 worldMatrix() const;
    // Turns the object about a world point by degrees (positive: counter-clockwise).
    void rotateAround(Vec2 center, float degrees);
    void rotate(float degrees) { localRotation += degrees; }

    GameObject* owner = nullptr;
};

}  // namespace eng
