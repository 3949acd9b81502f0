#pragma once
#include "engine/core/Engine.h"

namespace eng {

// A reference to a component that reads as null once the component is destroyed, as a game expects
// of a reference to something that may go away (a ring, the bound mode controller).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* p) : p_(p), h_(p ? static_cast<const Component*>(p)->ref() : Handle{}) {}
    T* get() const { return p_ && Engine::current().alive(h_) ? p_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return h_ == o.h_; }
    bool operator==(const T* o) const { return get() == o; }
    Handle handle() const { return h_; }
    T* raw() const { return p_; }
    // For template copies: the copy of what this referred to.
    void remap(const CloneMap& m) {
        if (!p_) return;
        if (auto* c = m.map(static_cast<Component*>(p_))) *this = Ref(static_cast<T*>(c));
    }

private:
    T* p_ = nullptr;
    Handle h_;
};

// The same for a scene object.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(GameObject* o) : p_(o), h_(o ? o->ref() : Handle{}) {}
    GameObject* get() const { return p_ && Engine::current().aliveObject(h_) ? p_ : nullptr; }
    GameObject* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const ObjectRef& o) const { return h_ == o.h_; }
    Handle handle() const { return h_; }
    void remap(const CloneMap& m) {
        if (auto* o = m.map(p_)) *this = ObjectRef(o);
    }

private:
    GameObject* p_ = nullptr;
    Handle h_;
};

}  // namespace eng
