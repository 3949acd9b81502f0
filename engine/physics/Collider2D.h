#pragma once
// A collider on a scene object: a circle or convex parts in the object's local space, following its
// world transform (scale and mirroring included). Solid or trigger; `body` marks the objects whose
// pairs are tested (the characters carry one). Begin events reach every component of both objects
// as onContact (solid with solid) or onTrigger (either side a trigger).
#include "engine/core/Component.h"
#include "engine/physics/ColliderId.h"
#include "engine/physics/ColliderShape.h"

namespace eng {

class Collider2D : public ComponentOf<Collider2D> {
public:
    Collider2D() = default;
    explicit Collider2D(ColliderShape s) : shape_(std::move(s)) {}
    Collider2D(const Collider2D& o) : ComponentOf<Collider2D>(o), shape_(o.shape_) {}

    const char* typeName() const override { return "Collider2D"; }
    ComponentKind kind() const override { return ComponentKind::Collider2D; }
    const ColliderShape& shape() const { return shape_; }
    void setShape(ColliderShape s);
    bool isTrigger() const { return shape_.isTrigger(); }
    void setTrigger(bool on);
    bool isBody() const { return shape_.isBody(); }
    void setBody(bool on);
    ColliderId id() const { return id_; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    ColliderShape shape_;
    ColliderId id_;
};

template <>
inline constexpr ComponentKind kindOf<Collider2D> = ComponentKind::Collider2D;

}  // namespace eng
