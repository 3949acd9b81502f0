/*
 * Keeps the game's objects and components in slot tables and moves them on by one fixed time step
 * per frame() call. registerComponent puts a component into the tables and call lists, activate
 * wakes it, and the next start pass of frame() calls its start; only started components get update
 * and fixedUpdate. Destroying only marks and queues: removeDestroyed frees the memory later in the
 * frame, so the loops over these lists never hold a freed pointer. A handle is a slot index with
 * the slot's generation, which goes up whenever the slot is freed.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <string>

#include "engine/log/Log.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Renderer.h"

namespace eng {

namespace {
Engine* g_current = nullptr;
}

// Component::isActiveAndEnabled for the frame's own loops, inline: a registered component always
// has its object.
bool Engine::inPlay(const Component* c) { return c->enabled_ && !c->destroyed_ && c->object_->activeInHierarchy(); }

// Needs a current engine, set by makeCurrent or frame; ask hasCurrent() first where there may be
// none.
Engine& Engine::current() { return *g_current; }
bool Engine::hasCurrent() { return g_current != nullptr; }

// The scene is the parent's; without a parent it is the one being built (buildingScene_ of 0 or
// more), and failing that the active scene.
GameObject& Engine::createObject(std::string name, GameObject* parent) {
    int scene = parent ? parent->scene_ : (buildingScene_ >= 0 ? buildingScene_ : scenes_.activeScene());
    return newObject(std::move(name), parent, scene);
}

GameObject& Engine::createTemplate(std::string name) {
    GameObject& o = createObject(std::move(name));
    o.template_ = true;
    o.updateHierarchyState();
    return o;
}

// Takes the slot freed last, or adds one at the end. The GameObject is allocated on its own, so
// its address stays the same when objects_ grows.
GameObject& Engine::newObject(std::string name, GameObject* parent, int scene) {
    uint32_t index;
    if (!freeObjects_.empty()) {
        index = freeObjects_.back();
        freeObjects_.pop_back();
    } else {
        index = uint32_t(objects_.size());
        objects_.push_back({});
    }
    auto& slot = objects_[index];
    slot.obj = std::make_unique<GameObject>();
    GameObject& o = *slot.obj;
    o.name = std::move(name);
    o.engine_ = this;
    // The slot's present generation goes into the handle; handles to an earlier object in this
    // slot carry a lower one.
    o.ref_ = {index, slot.gen};
    o.scene_ = scene;
    o.transform.owner = &o;
    if (parent) {
        o.parent_ = parent;
        parent->children_.push_back(&o);
        o.template_ = false;
        o.updateHierarchyState();
    }
    return o;
}

// Only enters the component in the table and lists; awake and onEnable are left to activate. The
// caller sets object_ and the two no-update flags first, as the flags choose the lists here.
void Engine::registerComponent(Component* c) {
    uint32_t index;
    if (!freeComponents_.empty()) {
        index = freeComponents_.back();
        freeComponents_.pop_back();
    } else {
        index = uint32_t(components_.size());
        components_.push_back({});
    }
    components_[index].c = c;
    c->ref_ = {index, components_[index].gen};
    c->table_ = c->calls();
    c->kind_ = c->kind();
    // order_ holds every registered component in creation order and is what application events and
    // quit walk through.
    order_.push_back(c);
    if (!c->noUpdate_) updaters_.push_back(c);
    if (!c->noFixedUpdate_) fixedUpdaters_.push_back(c);
    pendingStart_.push_back(c);
}

Component* Engine::resolve(Handle h) const { return alive(h) ? components_[h.index].c : nullptr; }

GameObject* Engine::resolveObject(Handle h) const { return aliveObject(h) ? objects_[h.index].obj.get() : nullptr; }

// Awake runs once in a component's life, even if it is disabled, but not before its object is
// active. Each flag is set before its call, so a nested activate cannot make the same call twice.
void Engine::activate(Component* c) {
    if (c->destroyed_ || !c->object_->activeInHierarchy()) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->awake();
        // Awake may have destroyed the component or switched its object off, and then onEnable
        // must not follow.
        if (c->destroyed_ || !c->object_->activeInHierarchy()) return;
    }
    if (c->enabled_ && !c->enabledCalled_) {
        c->enabledCalled_ = true;
        c->onEnable();
    }
}

// enabledCalled_ pairs the calls: onDisable comes only after an onEnable, and once for each.
void Engine::deactivate(Component* c) {
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->onDisable();
    }
}

// Copies one object and then its children, depth first, leaving out what is already destroyed. No
// awake runs here; the map of originals to copies lets instantiate finish the work.
void Engine::cloneTree(const GameObject& src, GameObject* parent, int scene, CloneMap& map) {
    GameObject& o = newObject(src.name, parent, scene);
    o.tag = src.tag;
    o.active_ = src.active_;
    o.updateHierarchyState();
    o.transform.localPosition = src.transform.localPosition;
    o.transform.localRotation = src.transform.localRotation;
    o.transform.localScale = src.transform.localScale;
    // Entered before the children are visited, so the root's pair is always the first in the map.
    map.objects.emplace_back(const_cast<GameObject*>(&src), &o);
    for (auto& c : src.components_) {
        if (c->destroyed_) continue;
        auto copy = c->clone();
        Component* raw = copy.get();
        raw->object_ = &o;
        // Both flags must be set before registerComponent reads them.
        raw->noUpdate_ = c->noUpdate_;  // the same class: it has the same calls
        raw->noFixedUpdate_ = c->noFixedUpdate_;
        o.components_.push_back(std::move(copy));
        ++o.componentsVersion_;
        o.dropMessageCache();
        registerComponent(raw);
        map.components.emplace_back(c.get(), raw);
    }
    o.updateHierarchyState();
    for (auto* ch : src.children_)
        if (!ch->destroyed_) cloneTree(*ch, &o, scene, map);
}

GameObject* Engine::instantiate(const GameObject& original, GameObject* parent) {
    if (original.destroyed_) return nullptr;
    CloneMap map;
    // Without a parent or a scene being built the copy goes to the original's scene; a negative
    // scene there means the active one.
    int scene = parent ? parent->scene_ : (buildingScene_ >= 0 ? buildingScene_ : original.scene_);
    if (scene < 0) scene = scenes_.activeScene();
    // The copy joins its parent once it is whole: a parent inside the original would otherwise be
    // copied into itself without end.
    cloneTree(original, nullptr, scene, map);
    GameObject* root = map.objects.front().second;
    if (parent) {
        root->parent_ = parent;
        parent->children_.push_back(root);
    }
    // A copy of a template is in play.
    root->template_ = false;
    root->updateHierarchyState();
    // Every onCloned runs before the first awake, so awake code finds references already dealt
    // with across the whole copy.
    for (auto& [from, to] : map.components) to->onCloned(map);
    // Awake and onEnable run once the whole tree exists, as the original's state allows.
    for (auto& [from, to] : map.components) activate(to);
    return root;
}

void Engine::destroy(GameObject* obj) {
    if (!obj || obj->destroyed_) return;
    markDestroyed(obj);
}

void Engine::destroy(Component* c) {
    if (!c || c->destroyed_) return;
    markDestroyed(c);
}

// Disables first, while the component still counts as alive, then ends its timers and sequences.
// The component itself stays in memory until removeDestroyed.
void Engine::markDestroyed(Component* c) {
    deactivate(c);
    c->destroyed_ = true;
    c->object_->dropMessageCache();
    timers_.cancelAll(c->ref_);
    sequences_.stopAll(c->ref_);
    componentDestroyQueue_.push_back(c);
    if (!c->object_->destroyed_) c->object_->componentsChanged(c->kind_);
}

// Two passes over the components: every onDisable runs while the object and its components are
// still unmarked, and only then are they all marked. Children follow after their parent, so the
// parent also comes first in the queue.
void Engine::markDestroyed(GameObject* obj) {
    for (auto& c : obj->components_)
        if (!c->destroyed_) deactivate(c.get());
    obj->destroyed_ = true;
    for (auto& c : obj->components_) {
        if (c->destroyed_) continue;
        c->destroyed_ = true;
        timers_.cancelAll(c->ref_);
        sequences_.stopAll(c->ref_);
    }
    destroyQueue_.push_back(obj);
    for (auto* ch : obj->children_)
        if (!ch->destroyed_) markDestroyed(ch);
}

// Climbs to the root because destroySceneObjects takes whole trees by their root: a kept child
// under an unkept root would go with it.
void Engine::keepAcrossLoads(GameObject* obj) {
    if (!obj) return;
    while (obj->parent_) obj = obj->parent_;
    std::vector<GameObject*> stack{obj};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->keepAcrossLoads_ = true;
        o->scene_ = 0;
        for (auto* ch : o->children_) stack.push_back(ch);
    }
}

// Picks roots only, as markDestroyed goes down to the children itself. Nothing is freed yet.
void Engine::destroySceneObjects(int sceneId) {
    for (auto& s : objects_)
        if (s.obj && !s.obj->destroyed_ && s.obj->scene_ == sceneId && !s.obj->keepAcrossLoads_ && !s.obj->parent_)
            markDestroyed(s.obj.get());
}

// Walks all slots and gives the first match in slot order, which is not creation order once slots
// have been reused. Null if none.
GameObject* Engine::find(std::string_view name) const {
    ++frameCounters().nameSearches;
    for (auto& s : objects_)
        if (s.obj && s.obj->name == name && s.obj->activeInHierarchy()) return s.obj.get();
    return nullptr;
}

// Unlike find, this also sees inactive objects, but nothing inside a template.
GameObject* Engine::findAny(std::string_view name) const {
    ++frameCounters().nameSearches;
    for (auto& s : objects_)
        if (s.obj && !s.obj->destroyed_ && !s.obj->inTemplate_ && s.obj->name == name) return s.obj.get();
    return nullptr;
}

std::vector<GameObject*> Engine::findWithTag(std::string_view tag) const {
    ++frameCounters().nameSearches;
    std::vector<GameObject*> out;
    for (auto& s : objects_)
        if (s.obj && s.obj->tag == tag && s.obj->activeInHierarchy()) out.push_back(s.obj.get());
    return out;
}

// A null or destroyed target counts as no receiver: the result is false, with an error logged only
// if one was required.
bool Engine::sendMessage(GameObject* to, Name op, const Arg& arg, bool requireReceiver) {
    if (to && !to->destroyed_) return to->sendMessage(op, arg, requireReceiver);
    if (requireReceiver) log().error(std::string("SendMessage ") + std::string(op.text) + " has no receiver!");
    return false;
}

// Focus is lost before the pause and regained after the resume, so the two nest. These calls do
// not wait for start().
void Engine::deliverAppEvents(const FrameInput& in) {
    auto each = [&](auto&& f) {
        // The count is taken first, so components created by a handler are not called for this
        // event. The loop goes by index because order_ may grow and move.
        const size_t n = order_.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = order_[i];
            if (c->isActiveAndEnabled()) f(c);
        }
    };
    if (in.focusLost) each([](Component* c) { c->onFocus(false); });
    if (in.paused) each([](Component* c) { c->onPause(true); });
    if (in.resumed) each([](Component* c) { c->onPause(false); });
    if (in.focusGained) each([](Component* c) { c->onFocus(true); });
    // Leaving the app saves the stored settings at once: the only frames that wait for the disk,
    // and only after the game has heard of the event and written what it keeps.
    if (in.focusLost || in.paused) prefs_->flush();
    if (in.quit) deliverQuit();
}

// Runs once: quit_ turns later requests into nothing. The settings are flushed after the onQuit
// calls, so what those write is saved too.
void Engine::deliverQuit() {
    quitAsked_ = false;
    if (quit_) return;
    quit_ = true;
    const size_t n = order_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = order_[i];
        if (c->isActiveAndEnabled()) c->onQuit();
    }
    prefs_->flush();
}

// During a frame the request waits until destroyed objects have been removed; outside one it is
// carried out at once.
void Engine::quit() {
    if (inFrame_) quitAsked_ = true;
    else deliverQuit();
}

void Engine::removeDestroyed() {
    if (destroyQueue_.empty() && componentDestroyQueue_.empty()) return;
    // onDestroy may destroy more; keep going until nothing is left.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Swap with scratch lists that keep their capacity, so a steady game frees without allocating.
        std::vector<Component*>& comps = componentScratch_;
        // What onDestroy destroys lands in the emptied queue, not in the list being walked, and is
        // taken on the next round.
        comps.swap(componentDestroyQueue_);
        for (Component* c : comps) {
            // A component that never awoke gets no onDestroy.
            if (c->awoken_) c->onDestroy();
            GameObject* o = c->object_;
            components_[c->ref_.index].c = nullptr;
            components_[c->ref_.index].gen++;
            freeComponents_.push_back(c->ref_.index);
            // pendingWaiting_ counts entries at the front of pendingStart_, so after an erase it
            // no longer fits; zero makes the next pass look at all of them.
            if (std::erase(pendingStart_, c)) pendingWaiting_ = 0;
            std::erase(order_, c);
            std::erase(updaters_, c);
            std::erase(fixedUpdaters_, c);
            auto& list = o->components_;
            auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
            // This frees the component, so it comes after every list has dropped the pointer.
            if (it != list.end()) list.erase(it);
            ++o->componentsVersion_;
            o->dropMessageCache();
        }
        comps.clear();
        std::vector<GameObject*>& objs = objectScratch_;
        objs.swap(destroyQueue_);
        // All onDestroy calls run before any object of this batch is freed, so they can still
        // reach each other's objects.
        for (GameObject* o : objs)
            for (auto& c : o->components_)
                if (c->awoken_) c->onDestroy();
        for (GameObject* o : objs) {
            for (auto& c : o->components_) {
                components_[c->ref_.index].c = nullptr;
                components_[c->ref_.index].gen++;
                freeComponents_.push_back(c->ref_.index);
            }
            // Only the top of a destroyed tree is unlinked; a destroyed parent's child list goes
            // away with it.
            if (o->parent_ && !o->parent_->destroyed_) {
                auto& sib = o->parent_->children_;
                sib.erase(std::remove(sib.begin(), sib.end(), o), sib.end());
            }
        }
        // Reads through the component and its object, so these erasures must come before the
        // objects are reset below.
        auto gone = [](Component* c) { return c->destroyed_ && c->object_->destroyed_; };
        std::erase_if(order_, gone);
        std::erase_if(updaters_, gone);
        std::erase_if(fixedUpdaters_, gone);
        if (std::erase_if(pendingStart_, [](Component* c) { return c->destroyed_; })) pendingWaiting_ = 0;
        for (GameObject* o : objs) {
            uint32_t index = o->ref_.index;
            objects_[index].gen++;
            freeObjects_.push_back(index);
            objects_[index].obj.reset();
        }
        objs.clear();
    }
}

void Engine::makeCurrent() { g_current = this; }
// Does nothing if another engine has become current since.
void Engine::releaseCurrent() {
    if (g_current == this) g_current = previous_;
}

// Marks every root with its tree and frees it all right away, without waiting for a frame.
void Engine::destroyEverything() {
    sequences_.stopEverything();
    for (auto& s : objects_)
        if (s.obj && !s.obj->destroyed_ && !s.obj->parent_) markDestroyed(s.obj.get());
    removeDestroyed();
}

void Engine::frame(const FrameInput& in) {
    g_current = this;
    inFrame_ = true;
    ++frame_;
    // Time goes by the constant kFrameTime, not by a clock. With timeScale_ at 0.5, time_ gains
    // half a frame time while unscaledTime_ gains a whole one.
    unscaledTime_ += kFrameTime;
    deltaTime_ = float(kFrameTime * timeScale_);
    time_ += kFrameTime * timeScale_;

    // 1. Input and application events.
    input_.pointerDown = in.pointerDown || in.pressKey;
    // A key press releases on the next frame; both frames count as the key's, wherever the mouse is.
    input_.keyPress = in.pressKey || pendingPointerUp_;
    input_.pointerUp = in.pointerUp || pendingPointerUp_;
    // Written after pointerUp has read the old value. A key pressed in frame 10 gives pointerDown
    // in frame 10 and pointerUp in frame 11.
    pendingPointerUp_ = in.pressKey;
    input_.pointerHeld = in.pointerHeld || in.pressKey;
    input_.pointerPos = in.pointerPos;
    input_.backKey = in.backKey;
    input_.overInterface = hitTest_ ? hitTest_(in.pointerPos) : false;
    stepServices();
    // Hooks get the unscaled frame time, so timeScale_ does not slow them.
    for (auto& h : hooks_) h(kFrameTime);
    deliverAppEvents(in);

    // 2. Scene loads and unloads.
    scenes_.process(*this);

    // 3. Start calls of everything created since the last frame.
    // Those still waiting keep their order at the front of the list; a start call may add more
    // at the end, which are looked at in this same pass.
    size_t waiting = startLookedAt_ == cameIntoPlay_ ? pendingWaiting_ : 0;
    // Noted before the loop: if a start call changes cameIntoPlay_, the next frame looks at the
    // whole list again. Otherwise, with 3 known waiting out of 5, the loop begins at index 3.
    startLookedAt_ = cameIntoPlay_;
    for (size_t i = waiting; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (c->destroyed_ || c->started_) continue;
        if (!c->isActiveAndEnabled()) {
            // waiting never passes i, so this overwrites only entries already looked at.
            pendingStart_[waiting++] = c;  // starts once it comes into play
            continue;
        }
        c->started_ = true;
        c->start();
    }
    pendingStart_.resize(waiting);
    pendingWaiting_ = waiting;

    // 4. Physics steps on game time.
    fixedAccumulator_ += deltaTime_;
    // The small allowance keeps rounding from putting off a step that is due. With 2.5 steps
    // gathered, two run and half a step stays for later frames.
    while (fixedAccumulator_ >= kFixedStep - 1e-9) {
        fixedAccumulator_ -= kFixedStep;
        const size_t n = fixedUpdaters_.size();
        bool dropped = false;
        for (size_t i = 0; i < n; ++i) {
            Component* c = fixedUpdaters_[i];
            if (c->started_ && inPlay(c)) {
                c->fixedUpdate();
                dropped |= c->noFixedUpdate_;
            }
        }
        // Those whose class has no physics-step call leave the list after their first one.
        if (dropped) std::erase_if(fixedUpdaters_, [](Component* c) { return c->noFixedUpdate_; });
    }

    // 5. Per-frame calls in creation order.
    {
        // Components added during this pass wait for a later frame.
        const size_t n = updaters_.size();
        bool dropped = false;
        for (size_t i = 0; i < n; ++i) {
            Component* c = updaters_[i];
            if (c->started_ && inPlay(c)) {
                c->update();
                dropped |= c->noUpdate_;
            }
        }
        if (dropped) std::erase_if(updaters_, [](Component* c) { return c->noUpdate_; });
    }

    // 6. Contacts.
    stepContacts();

    // 7. Sequences whose wait is over.
    sequences_.resumeDue({frame_, time_, unscaledTime_});

    // 8. Delayed and repeating calls that are due.
    timers_.runDue(time_, [this](Handle owner, const CallEntry& op) {
        if (Component* c = resolve(owner)) {
            Sequence s = op.invoke(*c, Arg{});
            // The call may have destroyed its owner, so the handle is checked again before a
            // sequence is started for it.
            if (s.valid() && alive(owner)) sequences_.start(owner, op.hash, std::move(s));
        }
    });

    // 9. Tweens.
    stepTweens();
    stepAudio();

    // 10. Objects destroyed during the frame go; a quit the game asked for is heard.
    removeDestroyed();
    // Comes after the removal, so destroyed components do not hear onQuit.
    if (quitAsked_) deliverQuit();

    // 11. Draw.
    if (renderer_) {
        drawList_.clear();
        for (auto& h : drawHooks_) h(drawList_);
        renderer_->present(drawList_);
    }
    // Cleared after drawing: a quit() from a draw hook is therefore only noted, and heard at the
    // end of the next frame.
    inFrame_ = false;
}

}  // namespace eng
