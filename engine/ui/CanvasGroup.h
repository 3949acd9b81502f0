#pragma once
// A widget group: its alpha multiplies the colours of everything below it, groups inside groups
// multiplying again. With `interactable` false no button below it can be clicked; with
// `blocksRaycasts` false nothing below it takes the pointer (the pointer passes through to what is
// underneath). A disabled group has no effect.
#include "engine/core/Component.h"

namespace eng {

class CanvasGroup : public ComponentOf<CanvasGroup> {
public:
    CanvasGroup() = default;
    CanvasGroup(float a, bool canInteract = true, bool blocks = true)
        : alpha(a), interactable(canInteract), blocksRaycasts(blocks) {}

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    const char* typeName() const override { return "CanvasGroup"; }
    ComponentKind kind() const override { return ComponentKind::CanvasGroup; }
};

template <>
inline constexpr ComponentKind kindOf<CanvasGroup> = ComponentKind::CanvasGroup;

}  // namespace eng
