#pragma once
// Tweens of scene objects and component fields: the shortcuts the game uses.
//
//   eng::scaleTo(obj, {1, 1, 1}, 0.3f, {.ease = eng::EaseType::OutElastic});
//   eng::fieldTo<&Image::color>(image, red, 0.2f);
//   eng::killTweens(obj);
//
// Transform tweens are keyed by their object, field tweens by their component, so killing one
// leaves the other. A destroyed object or component silently ends its tweens.
#include <functional>
#include <type_traits>

#include "engine/core/Engine.h"
#include "engine/tween/ShakeParams.h"
#include "engine/tween/TweenSystem.h"

namespace eng {

// How a shortcut tweens: the tween's own settings; target, property, end and duration are the
// shortcut's to fill.
using TweenOptions = TweenParams;

// Tween target ids: an object's handle, or a component's handle with the top bit set.
constexpr uint64_t kComponentTargetBit = 1ull << 63;
inline uint64_t tweenTarget(const GameObject& o) { return o.ref().packed(); }
inline uint64_t tweenTarget(const Component& c) { return c.ref().packed() | kComponentTargetBit; }
// The liveness check the engine gives its tween system.
bool tweenTargetAlive(void* engine, uint64_t target);

TweenHandle startTween(uint64_t target, TweenBinding binding, TweenValue end, float duration, TweenOptions opt);

TweenHandle moveTo(GameObject& o, Vec3 worldTo, float duration, TweenOptions opt = {});
TweenHandle localMoveTo(GameObject& o, Vec3 to, float duration, TweenOptions opt = {});
TweenHandle scaleTo(GameObject& o, Vec3 to, float duration, TweenOptions opt = {});
TweenHandle rotateTo(GameObject& o, float degrees, float duration, TweenOptions opt = {});

TweenHandle shakePosition(GameObject& o, float duration, Vec3 strength, float vibrato = 10, float randomness = 90,
                          bool fadeOut = true, TimeBase time = TimeBase::Game);
TweenHandle shakeRotation(GameObject& o, float duration, float strength, float vibrato = 10, float randomness = 90,
                          bool fadeOut = true, TimeBase time = TimeBase::Game);
TweenHandle shakeScale(GameObject& o, float duration, Vec3 strength, float vibrato = 10, float randomness = 90,
                       bool fadeOut = true, TimeBase time = TimeBase::Game);

// A delayed callback on the tween clock (a tween of nothing), killed with its target.
TweenHandle delayedCall(uint64_t target, float delay, std::function<void()> f, TimeBase time = TimeBase::Game);

void killTweens(const GameObject& o, bool complete = false);
void killTweens(const Component& c, bool complete = false);
bool isTweening(const GameObject& o);
bool isTweening(const Component& c);
void pauseAllTweens();
void resumeAllTweens();

namespace detail {
template <class T>
struct FieldTraits;
template <class C, class V>
struct FieldTraits<V C::*> {
    using Class = C;
    using Value = V;
};
template <class V>
constexpr int lanes() {
    if constexpr (std::is_same_v<V, float>) return 1;
    else if constexpr (std::is_same_v<V, Vec2>) return 2;
    else if constexpr (std::is_same_v<V, Vec3>) return 3;
    else return 4;
}
template <class V>
void toLanes(const V& v, float* out) {
    if constexpr (std::is_same_v<V, float>) out[0] = v;
    else if constexpr (std::is_same_v<V, Vec2>) out[0] = v.x, out[1] = v.y;
    else if constexpr (std::is_same_v<V, Vec3>) out[0] = v.x, out[1] = v.y, out[2] = v.z;
    else out[0] = v.r, out[1] = v.g, out[2] = v.b, out[3] = v.a;
}
template <class V>
void fromLanes(V& v, const float* in) {
    if constexpr (std::is_same_v<V, float>) v = in[0];
    else if constexpr (std::is_same_v<V, Vec2>) v = {in[0], in[1]};
    else if constexpr (std::is_same_v<V, Vec3>) v = {in[0], in[1], in[2]};
    else v = {in[0], in[1], in[2], in[3]};
}
}  // namespace detail

// Tweens a float, Vec2, Vec3 or Color field of a component.
template <auto Field>
TweenHandle fieldTo(typename detail::FieldTraits<decltype(Field)>::Class& c,
                    typename detail::FieldTraits<decltype(Field)>::Value to, float duration, TweenOptions opt = {}) {
    using C = typename detail::FieldTraits<decltype(Field)>::Class;
    using V = typename detail::FieldTraits<decltype(Field)>::Value;
    auto binding = TweenBinding::fast(
        detail::lanes<V>(), &c, [](void* o, float* out) { detail::toLanes(static_cast<C*>(o)->*Field, out); },
        [](void* o, const float* in) { detail::fromLanes(static_cast<C*>(o)->*Field, in); });
    float lanes[4] = {0, 0, 0, 0};
    detail::toLanes(to, lanes);
    return startTween(tweenTarget(c), binding, TweenValue(lanes[0], lanes[1], lanes[2], lanes[3]), duration, std::move(opt));
}

// Tweens only the alpha of a Color field.
template <auto Field>
TweenHandle fadeTo(typename detail::FieldTraits<decltype(Field)>::Class& c, float alpha, float duration, TweenOptions opt = {}) {
    using C = typename detail::FieldTraits<decltype(Field)>::Class;
    auto binding = TweenBinding::fast(
        1, &c, [](void* o, float* out) { out[0] = (static_cast<C*>(o)->*Field).a; },
        [](void* o, const float* in) { (static_cast<C*>(o)->*Field).a = in[0]; });
    return startTween(tweenTarget(c), binding, TweenValue(alpha), duration, std::move(opt));
}

}  // namespace eng
