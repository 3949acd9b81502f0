/*
 * Turns requests about scene objects into tweens and shakes. Each shortcut pairs a target id with
 * a binding, a getter and a setter that move floats between the tween and one property through a
 * raw object pointer. Tweens then go through startTween and shakes through startShake, both ending
 * in the engine's one tween system. The id and the pointer must name the same object, because the
 * alive check on the id is what stops a tween from writing through a dangling pointer.
 */
#include "engine/tween/Tweens.h"

namespace eng {

// Bit 63 says which kind of handle the id holds, and it is masked off before unpacking because it
// is no part of the handle. So 0x8000000000000005 asks alive() about handle 5, while plain 5 asks
// aliveObject().
bool tweenTargetAlive(void* engine, uint64_t target) {
    auto* e = static_cast<Engine*>(engine);
    Handle h = Handle::unpack(target & ~kComponentTargetBit);
    return (target & kComponentTargetBit) ? e->alive(h) : e->aliveObject(h);
}

// Overwrites target, property, end and duration in opt, so values a caller put there are lost; the
// rest, such as delay, time base and callback, passes through.
TweenHandle startTween(uint64_t target, TweenBinding binding, TweenValue end, float duration, TweenOptions opt) {
    opt.target = target;
    opt.property = std::move(binding);
    opt.end = end;
    opt.duration = duration;
    return engine().tweens().to(std::move(opt));
}

namespace {
GameObject* objectOf(void* o) { return static_cast<GameObject*>(o); }

// World position goes through the transform's accessors, while the other bindings touch the local
// fields directly.
TweenBinding positionBinding(GameObject& o) {
    return TweenBinding::fast(
        3, &o,
        [](void* p, float* out) {
            Vec3 v = objectOf(p)->transform.position();
            out[0] = v.x, out[1] = v.y, out[2] = v.z;
        },
        [](void* p, const float* in) {
            objectOf(p)->transform.setPosition({in[0], in[1], in[2]});
        });
}
TweenBinding localPositionBinding(GameObject& o) {
    return TweenBinding::fast(
        3, &o,
        [](void* p, float* out) {
            Vec3 v = objectOf(p)->transform.localPosition;
            out[0] = v.x, out[1] = v.y, out[2] = v.z;
        },
        [](void* p, const float* in) {
            objectOf(p)->transform.localPosition = {in[0], in[1], in[2]};
        });
}
TweenBinding scaleBinding(GameObject& o) {
    return TweenBinding::fast(
        3, &o,
        [](void* p, float* out) {
            Vec3 v = objectOf(p)->transform.localScale;
            out[0] = v.x, out[1] = v.y, out[2] = v.z;
        },
        [](void* p, const float* in) {
            objectOf(p)->transform.localScale = {in[0], in[1], in[2]};
        });
}
// One lane, passed as a bare float: no wrapping is done here, so 370 is written as 370.
TweenBinding rotationBinding(GameObject& o) {
    return TweenBinding::fast(
        1, &o, [](void* p, float* out) { out[0] = objectOf(p)->transform.localRotation; },
        [](void* p, const float* in) { objectOf(p)->transform.localRotation = in[0]; });
}

// The shake counterpart of startTween. A Vec3 strength arrives as x, y, z, 0; a single float fills
// all four lanes, which suits the one-lane rotation binding.
TweenHandle startShake(GameObject& o, TweenBinding b, float duration, TweenValue strength, float vibrato, float randomness,
                       bool fadeOut, TimeBase time) {
    ShakeParams p;
    p.target = tweenTarget(o);
    p.property = std::move(b);
    p.duration = duration;
    p.strength = strength;
    p.vibrato = vibrato;
    p.randomness = randomness;
    p.fadeOut = fadeOut;
    p.time = time;
    return engine().tweens().shake(std::move(p));
}
}  // namespace

TweenHandle moveTo(GameObject& o, Vec3 to, float duration, TweenOptions opt) {
    return startTween(tweenTarget(o), positionBinding(o), to, duration, std::move(opt));
}
TweenHandle localMoveTo(GameObject& o, Vec3 to, float duration, TweenOptions opt) {
    return startTween(tweenTarget(o), localPositionBinding(o), to, duration, std::move(opt));
}
TweenHandle scaleTo(GameObject& o, Vec3 to, float duration, TweenOptions opt) {
    return startTween(tweenTarget(o), scaleBinding(o), to, duration, std::move(opt));
}
TweenHandle rotateTo(GameObject& o, float degrees, float duration, TweenOptions opt) {
    return startTween(tweenTarget(o), rotationBinding(o), degrees, duration, std::move(opt));
}

// Shakes the local position, unlike moveTo, so the strength is measured in the parent's space.
TweenHandle shakePosition(GameObject& o, float duration, Vec3 strength, float vibrato, float randomness, bool fadeOut,
                          TimeBase time) {
    return startShake(o, localPositionBinding(o), duration, strength, vibrato, randomness, fadeOut, time);
}
TweenHandle shakeRotation(GameObject& o, float duration, float strength, float vibrato, float randomness, bool fadeOut,
                          TimeBase time) {
    return startShake(o, rotationBinding(o), duration, strength, vibrato, randomness, fadeOut, time);
}
TweenHandle shakeScale(GameObject& o, float duration, Vec3 strength, float vibrato, float randomness, bool fadeOut, TimeBase time) {
    return startShake(o, scaleBinding(o), duration, strength, vibrato, randomness, fadeOut, time);
}

// With an empty binding and zero duration only the delay takes time, then onComplete runs. Target
// 0 skips the alive check, so such a call has no owner to end it. Killing it with complete = true
// runs f early; otherwise f is dropped.
TweenHandle delayedCall(uint64_t target, float delay, std::function<void()> f, TimeBase time) {
    TweenOptions opt;
    opt.delay = delay;
    opt.time = time;
    opt.onComplete = std::move(f);
    return startTween(target, TweenBinding{}, TweenValue(0.0f), 0, std::move(opt));
}

void killTweens(const GameObject& o, bool complete) { engine().tweens().killTarget(tweenTarget(o), complete); }
void killTweens(const Component& c, bool complete) { engine().tweens().killTarget(tweenTarget(c), complete); }
// A delayedCall still waiting on the same id counts as tweening too.
bool isTweening(const GameObject& o) { return engine().tweens().isTweening(tweenTarget(o)); }
bool isTweening(const Component& c) { return engine().tweens().isTweening(tweenTarget(c)); }
void pauseAllTweens() { engine().tweens().pauseAll(); }
void resumeAllTweens() { engine().tweens().resumeAll(); }

}  // namespace eng
