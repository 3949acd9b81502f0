#pragma once
#include <memory>
#include <string_view>

#include "engine/core/Arg.h"
#include "engine/core/CallTable.h"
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
    GameObject* other = nullptr;   // the object on the other side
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
    virtual std::unique_ptr<Component> clone() const = 0;
    // After a template copy: turn references into the template's tree into the copy's.
    virtual void onCloned(const CloneMap&) {}

    // Lifecycle.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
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
    const CallTable* table_ = nullptr;  // calls(), read once when the component is added
    Handle ref_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool enabledCalled_ = false;  // onEnable ran without a matching onDisable
};

// Gives a component class its copy and its type name.
template <class T>
class ComponentOf : public Component {
public:
    std::unique_ptr<Component> clone() const override { return std::make_unique<T>(static_cast<const T&>(*this)); }
};

}  // namespace eng
