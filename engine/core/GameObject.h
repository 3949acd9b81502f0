#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FrameCounters.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace eng {

class Engine;

// A scene object: name, tag, active flag, parent and children, transform, components.
class GameObject {
public:
    std::string name;
    std::string tag = "Untagged";
    Transform transform;

    Handle ref() const { return ref_; }
    Engine& engine() const { return *engine_; }
    int scene() const { return scene_; }
    bool activeSelf() const { return active_; }
    // Kept up to date when this object or a parent is switched, moved or made a template.
    bool activeInHierarchy() const { return inPlay_ && !destroyed_; }
    // Is this object a template or inside one?
    bool insideTemplate() const { return inTemplate_; }
    // Does this object or a parent carry a layout rectangle or a widget group (what the interface
    // reads above an object)? False means the interface sees the plain canvas above it.
    bool layoutInChain() const { return layoutChain_; }
    // Is the first canvas of this object or of a parent enabled (is anything below it inside a
    // canvas's tree)?
    bool canvasInChain() const { return canvasChain_; }
    // Does this object itself carry a widget group?
    bool hasCanvasGroup() const { return ownsGroup_; }
    void setActive(bool on);
    bool isTemplate() const { return template_; }
    bool destroyed() const { return destroyed_; }

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    void setParent(GameObject* p, bool keepWorld = false);
    GameObject* findChild(std::string_view childName) const;  // direct children first, then deeper
    // Moves this object among its siblings (drawn last = on top), without any activation calls.
    void setAsLastSibling();
    void setAsFirstSibling();
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T, class... A>
    T& addComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        // A class without a per-frame or physics-step call never joins the engine's lists of them.
        c->noUpdate_ = !detail::ownsUpdate<T>();
        c->noFixedUpdate_ = !detail::ownsFixedUpdate<T>();
        T& r = *c;
        attach(std::move(c));
        return r;
    }
    // The first component of type T. The engine's own classes are found by their kind, without a
    // cast; any other class by casting, which belongs in start-up and awake, not in every frame.
    template <class T>
    T* getComponent() const {
        if constexpr (kindOf<T> != ComponentKind::Other) {
            return static_cast<T*>(componentOfKind(kindOf<T>));
        } else {
            FrameCounters& n = frameCounters();
            for (auto& c : components_) {
                ++n.casts;
                if (auto* t = dynamic_cast<T*>(c.get()); t && !t->destroyed()) return t;
            }
            return nullptr;
        }
    }
    Component* componentOfKind(ComponentKind k) const {
        for (auto& c : components_)
            if (c->kind_ == k && !c->destroyed_) return c.get();
        return nullptr;
    }
    template <class T>
    T* getComponentInChildren() const {
        ++frameCounters().hierarchyWalks;
        return findInChildren<T>();
    }

    // A message by operation name to every component that has the operation. With a receiver
    // required, nobody answering writes one error line to the log. Returns whether anyone answered.
    bool sendMessage(Name op, const Arg& arg = kNoArg, bool requireReceiver = true) {
        // The common case, a repeated message with one plain receiver on an object in play, is a
        // compare and a call; everything else takes the full walk. A stale cache never matches
        // (its argument kind is none of the kinds).
        if (op.hash == fastHash_ && (fastArg_ == ArgKind::None || fastArg_ == arg.kind) && inPlay_ && !destroyed_) {
            fastRun_(*fastComponent_, arg);
            return true;
        }
        // The name goes as plain values, so the short way puts nothing in memory for the long one.
        return sendMessageSlow(op.hash, op.text, arg, requireReceiver);
    }

private:
    friend class Engine;
    friend class Component;
    template <class T>
    T* findInChildren() const {
        if (auto* t = getComponent<T>()) return t;
        for (auto* ch : children_)
            if (auto* t = ch->findInChildren<T>()) return t;
        return nullptr;
    }
    void attach(std::unique_ptr<Component> c);
    // Works out the states kept for the hierarchy (in play, in a template, the interface's chains)
    // again for this object and, where they changed, below it.
    void updateHierarchyState();
    // A component of this kind came, went or was switched on or off here.
    void componentsChanged(ComponentKind k);
    GameObject* findDescendant(std::string_view childName) const;
    bool sendMessageSlow(uint64_t hash, std::string_view text, const Arg& arg, bool requireReceiver);
    void refreshActive(bool wasActive);

    Engine* engine_ = nullptr;
    Handle ref_;
    int scene_ = -1;
    bool active_ = true;
    bool template_ = false;
    bool destroyed_ = false;
    bool keepAcrossLoads_ = false;
    bool inPlay_ = true;        // this object and every parent are active and no template
    bool inTemplate_ = false;   // this object or a parent is a template
    bool layoutChain_ = false;  // layoutInChain()
    bool canvasChain_ = false;  // canvasInChain()
    bool ownsGroup_ = false;    // hasCanvasGroup()
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    // The last message with exactly one receiver here (a plain operation, not a sequence), so that
    // a repeated message skips the lookup. A component added, destroyed or removed drops it.
    static constexpr ArgKind kNoFastReceiver = ArgKind(0xff);
    void dropMessageCache() { fastArg_ = kNoFastReceiver; }
    uint32_t componentsVersion_ = 0;
    uint64_t fastHash_ = 0;
    ArgKind fastArg_ = kNoFastReceiver;
    void (*fastRun_)(Component& self, const Arg& arg) = nullptr;
    Component* fastComponent_ = nullptr;
};

// Maps a template's objects and components to their copies.
class CloneMap {
public:
    GameObject* map(GameObject* original) const;
    Component* map(Component* original) const;
    template <class T>
    T* mapAs(T* original) const {
        return static_cast<T*>(map(static_cast<Component*>(original)));
    }
    std::vector<std::pair<GameObject*, GameObject*>> objects;
    std::vector<std::pair<Component*, Component*>> components;
};

}  // namespace eng
