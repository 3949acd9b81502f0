#pragma once
#include <cstdint>

namespace eng {

// The engine's own component classes, each with a kind of its own, so that finding one on an
// object compares a byte instead of casting. Game classes are `Other` and are found by casting,
// which is for start-up and awake, never for every frame.
enum class ComponentKind : uint8_t {
    Other,
    RectTransform,
    Canvas,
    CanvasGroup,
    Image,
    Text,
    Button,
    Animator,
    SpriteRenderer,
    Collider2D,
    Camera,
    EventSystem,
};

// The kind of exactly T (a class derived from one of them is Other: it is found by casting).
template <class T>
inline constexpr ComponentKind kindOf = ComponentKind::Other;

}  // namespace eng
