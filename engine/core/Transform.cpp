/*
 * Works out world position, rotation and scale by walking up the parents on each call, and turns
 * world values back into local ones. Nothing is cached, so a change to a parent shows at once in
 * its children, and the cost grows with depth.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace eng {

namespace {
const Transform* parentOf(const Transform& t) { return t.owner && t.owner->parent() ? &t.owner->parent()->transform : nullptr; }
}  // namespace

Affine2 Transform::worldMatrix() const {
    Affine2 local = Affine2::trs(localPosition.xy(), localRotation, {localScale.x, localScale.y});
    const Transform* p = parentOf(*this);
    return p ? p->worldMatrix() * local : local;
}

Vec3 Transform::position() const {
    const Transform* p = parentOf(*this);
    if (!p) return localPosition;
    Vec2 w = p->worldMatrix().apply(localPosition.xy());
    // Depth is simply added up the chain; the parent's scale does not affect it.
    return {w.x, w.y, p->position().z + localPosition.z};
}

void Transform::setPosition(Vec3 world) {
    const Transform* p = parentOf(*this);
    if (!p) {
        localPosition = world;
        return;
    }
    // Invert the parent's affine map.
    Affine2 m = p->worldMatrix();
    float det = m.a * m.d - m.c * m.b;
    // A parent scaled to 0 on an axis has no inverse, so the object stays where it is.
    if (std::fabs(det) < 1e-12f) return;
    float x = world.x - m.tx, y = world.y - m.ty;
    // For an unrotated parent at x 10 with scale 2, world x 14 gives (2 * 4) / 4 = 2.
    localPosition = {(m.d * x - m.c * y) / det, (-m.b * x + m.a * y) / det, world.z - p->position().z};
}

// A plain sum that is not wrapped: 350 under a parent at 20 reads 370.
float Transform::rotation() const {
    const Transform* p = parentOf(*this);
    return p ? p->rotation() + localRotation : localRotation;
}

void Transform::setRotation(float worldDegrees) {
    const Transform* p = parentOf(*this);
    localRotation = p ? worldDegrees - p->rotation() : worldDegrees;
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parentOf(*this);
    if (!p) return localScale;
    Vec3 ps = p->lossyScale();
    return {ps.x * localScale.x, ps.y * localScale.y, ps.z * localScale.z};
}

void Transform::rotateAround(Vec2 center, float degrees) {
    Vec3 pos = position();
    Vec2 off = eng::rotate(pos.xy() - center, degrees);
    setPosition({center.x + off.x, center.y + off.y, pos.z});
    localRotation += degrees;
}

}  // namespace eng
