#pragma once
// The root of an interface tree. Every active canvas that has no canvas above it is drawn over the
// world, in order of `sortOrder` and then creation order; inside a tree, objects are drawn in
// hierarchy order (a parent before its children, children in order), so later means on top. A
// canvas below another canvas is simply part of that tree.
#include "engine/core/Component.h"
#include "engine/render/CreationSerial.h"

namespace eng {

class Canvas : public ComponentOf<Canvas> {
public:
    int sortOrder = 0;

    const char* typeName() const override { return "Canvas"; }
    ComponentKind kind() const override { return ComponentKind::Canvas; }

    // Is this the top canvas of its tree (no enabled canvas on any parent)?
    bool isRoot() const;
    uint64_t creationOrder() const { return serial_.value(); }

    void onEnable() override;
    void onDisable() override;

private:
    CreationSerial serial_;
};

template <>
inline constexpr ComponentKind kindOf<Canvas> = ComponentKind::Canvas;

}  // namespace eng
