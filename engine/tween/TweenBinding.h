#pragma once
#include <functional>

namespace eng {

// How a tween reads and writes its property: 1 to 4 floats. The fast form is a pair of
// plain functions on an object pointer (no indirection beyond the call); the general
// form takes any callables. A missing getter reads zeros, a missing setter writes
// nothing (the tween still runs its time and its callback).
struct TweenBinding {
    using GetFn = void (*)(void* obj, float* out);
    using SetFn = void (*)(void* obj, const float* in);

    int components = 1;
    void* obj = nullptr;
    GetFn get = nullptr;
    SetFn set = nullptr;
    std::function<void(float* out)> getter;
    std::function<void(const float* in)> setter;

    static TweenBinding fast(int components, void* obj, GetFn get, SetFn set) {
        TweenBinding b;
        b.components = components;
        b.obj = obj;
        b.get = get;
        b.set = set;
        return b;
    }

    static TweenBinding general(int components, std::function<void(float* out)> get, std::function<void(const float* in)> set) {
        TweenBinding b;
        b.components = components;
        b.getter = std::move(get);
        b.setter = std::move(set);
        return b;
    }
};

}  // namespace eng
