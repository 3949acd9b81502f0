#pragma once
#include <memory>
#include <string_view>
#include <type_traits>

#include "engine/core/Arg.h"
#include "engine/core/CallTable.h"
#include "engine/core/ComponentKind.h"
#include "engine/core/Handle.h"
#include "engine/core/Name.h"
#include "engine/core/Sequence.h"

namespace eng {

class Engine;
class GameObject;
class CloneMap;
struct Transform;

// What a contact or trigger entry tells each side.
struct Contact {
    GameObject* other = nullptr;  // the object on the other side
    std::string_view otherTag;
    bool trigger = false;
};

// A piece of behaviour on a scene object. The engine calls the lifecycle operations in the frame
// order of the design; everything else is the class's own.
class Component {
public:
    Component() = default;
    // A copy (creation from a template) takes the field values, never the engine's bookkeeping.
    Component(const Component& o) : enabled_(o.enabled_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *object_; }
    Transform& transform() const;
    Handle ref() const { return ref_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;
    bool destroyed() const { return destroyed_; }

    // The operations of this class that can be reached by name; none by default.
    virtual const CallTable* calls() const { return nullptr; }
    virtual const char* typeName() const = 0;
    // The engine's own classes say which they are (read once, when the component is added).
    virtual ComponentKind kind() const { return ComponentKind::Other; }
    // This component as one of the engine's own classes, or null: a byte compared, no cast.
    template <class T>
    T* as() {
        static_assert(kindOf<std::remove_const_t<T>> != ComponentKind::Other, "as<T> is for the engine's own classes");
        return kind_ == kindOf<std::remove_const_t<T>> ? static_cast<T*>(this) : nullptr;
    }
    template <class T>
    const T* as() const {
        return const_cast<Component*>(this)->as<const T>();
    }
    virtual std::unique_ptr<Component> clone() const = 0;
    // After a template copy: turn references into the template's tree into the copy's.
    virtual void onCloned(const CloneMap&) {}

    // Lifecycle.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    // The engine keeps the components it calls each frame in lists of their own. These defaults
    // do nothing but take the component off their list, so a class without a per-frame or
    // physics-step call costs one call in all, not one every frame. An override must not call them.
    virtual void update() { noUpdate_ = true; }
    virtual void fixedUpdate() { noFixedUpdate_ = true; }
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onContact(const Contact&) {}
    virtual void onTrigger(const Contact&) {}
    virtual void onFocus(bool) {}
    virtual void onPause(bool) {}
    virtual void onQuit() {}

    // Calls by name of this component's own operations.
    bool callByName(Name op, const Arg& arg = {});
    void invoke(Name op, float delay);
    void invokeRepeating(Name op, float delay, float period);
    void cancelInvoke(Name op);
    void cancelInvoke();
    bool isInvoking(Name op) const;
    bool startSequence(Name op, const Arg& arg = {});
    void startSequence(Sequence seq);
    void stopSequence(Name op);
    void stopAllSequences();

private:
    friend class Engine;
    friend class GameObject;
    GameObject* object_ = nullptr;
    const CallTable* table_ = nullptr;           // calls(), read once when the component is added
    ComponentKind kind_ = ComponentKind::Other;  // kind(), likewise
    Handle ref_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool enabledCalled_ = false;  // onEnable ran without a matching onDisable
    bool noUpdate_ = false;       // the class has no per-frame call (the default ran)
    bool noFixedUpdate_ = false;  // nor a physics-step one
};

namespace detail {
// Has T (or a class between it and Component) a per-frame call of its own? One it keeps out of
// view counts as its own.
template <class T>
constexpr bool ownsUpdate() {
    if constexpr (requires { &T::update; }) return !std::is_same_v<decltype(&T::update), void (Component::*)()>;
    else return true;
}
template <class T>
constexpr bool ownsFixedUpdate() {
    if constexpr (requires { &T::fixedUpdate; }) return !std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>;
    else return true;
}
}  // namespace detail

// Gives a component class its copy and its type name.
template <class T>
class ComponentOf : public Component {
public:
    std::unique_ptr<Component> clone() const override { return std::make_unique<T>(static_cast<const T&>(*this)); }
};

}  // namespace eng
