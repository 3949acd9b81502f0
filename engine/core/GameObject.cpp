/*
 * Keeps a tree of scene objects consistent while they are switched, moved and given components,
 * and delivers messages to components by operation name. Whether an object is in play is stored on
 * the object, so a switch or move reads the old state, updates the flags down the subtree, and
 * then has the engine activate or deactivate the components affected. Message delivery remembers a
 * sole receiver for the inline fast path in the header, and attaching a component drops that
 * memory.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace eng {

// Relies on the parent's flags being current, so changes spread from the top down. Children read
// nothing from here but the four flags compared below, which is why the walk stops where none of
// them changed; ownsGroup_ concerns this object alone and is stored before that test.
void GameObject::updateHierarchyState() {
    const GameObject* p = parent_;
    const bool inPlay = active_ && !template_ && (!p || p->inPlay_);
    const bool inTemplate = template_ || (p && p->inTemplate_);
    ownsGroup_ = componentOfKind(ComponentKind::CanvasGroup) != nullptr;
    const bool layout = (p && p->layoutChain_) || componentOfKind(ComponentKind::RectTransform) || ownsGroup_;
    const Component* canvas = componentOfKind(ComponentKind::Canvas);
    // A disabled canvas here does not cut the object off from an enabled one above.
    const bool inCanvas = (p && p->canvasChain_) || (canvas && canvas->enabled());
    if (inPlay == inPlay_ && inTemplate == inTemplate_ && layout == layoutChain_ && inCanvas == canvasChain_) return;
    // Tells the engine that components waiting for their start are worth another look.
    if (inPlay && !inPlay_ && engine_) ++engine_->cameIntoPlay_;
    inPlay_ = inPlay;
    inTemplate_ = inTemplate;
    layoutChain_ = layout;
    canvasChain_ = inCanvas;
    for (auto* ch : children_) ch->updateHierarchyState();
}

void GameObject::componentsChanged(ComponentKind k) {
    if (k == ComponentKind::RectTransform || k == ComponentKind::CanvasGroup || k == ComponentKind::Canvas)
        updateHierarchyState();
}

void GameObject::setActive(bool on) {
    if (active_ == on || destroyed_) return;
    bool was = activeInHierarchy();
    active_ = on;
    updateHierarchyState();
    refreshActive(was);
}

// Tells the components of this subtree that it came into or went out of play.
void GameObject::refreshActive(bool wasActive) {
    bool now = activeInHierarchy();
    if (now == wasActive) return;
    for (auto& c : components_) {
        if (c->destroyed_) continue;
        if (now) engine_->activate(c.get());
        else engine_->deactivate(c.get());
    }
    // A child that is itself switched off was out of play before and stays so, and with it
    // everything below.
    for (auto* ch : children_)
        if (ch->active_) ch->refreshActive(wasActive);
}

void GameObject::setParent(GameObject* p, bool keepWorld) {
    if (p == parent_ || p == this) return;
    for (GameObject* q = p; q; q = q->parent_)
        if (q == this) return;  // no cycles
    // The world pose is read under the old parent, because relinking changes what the local values
    // mean. Scale is not preserved.
    Vec3 pos = transform.position();
    float rot = transform.rotation();
    bool was = activeInHierarchy();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = p;
    if (p) p->children_.push_back(this);
    updateHierarchyState();
    if (keepWorld) {
        transform.setPosition(pos);
        transform.setRotation(rot);
    }
    // Comes last so that activation calls see the new parent, flags and pose.
    refreshActive(was);
}

void GameObject::setAsLastSibling() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    sib.push_back(this);
}

void GameObject::setAsFirstSibling() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    sib.insert(sib.begin(), this);
}

GameObject* GameObject::findChild(std::string_view childName) const {
    ++frameCounters().hierarchyWalks;
    return findDescendant(childName);
}

// Direct children win over deeper ones, but after that each branch is searched to its end: with
// children A and B, a match at A/C/X is found before one at B/X. Inactive objects are found too.
GameObject* GameObject::findDescendant(std::string_view childName) const {
    for (auto* c : children_)
        if (!c->destroyed_ && c->name == childName) return c;
    for (auto* c : children_)
        if (auto* f = c->findDescendant(childName)) return f;
    return nullptr;
}

void GameObject::attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->object_ = this;
    components_.push_back(std::move(c));
    ++componentsVersion_;
    dropMessageCache();
    engine_->registerComponent(raw);
    componentsChanged(raw->kind_);
    if (activeInHierarchy()) engine_->activate(raw);
}

namespace {
[[gnu::cold, gnu::noinline]] void noReceiver(Name op) {
    log().error(std::string("SendMessage ") + std::string(op.text) + " has no receiver!");
}
}  // namespace

bool GameObject::sendMessageSlow(uint64_t hash, std::string_view text, const Arg& arg, bool requireReceiver) {
    Name op;
    op.hash = hash;
    op.text = text;
    if (destroyed_ || !activeInHierarchy()) {
        if (requireReceiver) noReceiver(op);
        return false;
    }
    int answered = 0;
    Component* only = nullptr;
    const CallEntry* onlyEntry = nullptr;
    // Components added by a receiver do not get this message.
    const size_t n = components_.size();
    const uint32_t version = componentsVersion_;
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        const CallTable* t = c->table_;
        const CallEntry* entry = t ? t->find(op.hash) : nullptr;
        // An operation without a parameter accepts a message with any argument; otherwise the
        // kinds must match.
        if (!entry || (entry->arg != ArgKind::None && entry->arg != arg.kind)) continue;
        ++answered;
        only = c;
        onlyEntry = entry;
        if (entry->sequence) engine_->sequences().start(c->ref_, op.hash, entry->make(*c, arg));
        else entry->run(*c, arg);
        // A receiver may have destroyed this object; its memory stays until the frame ends.
        if (destroyed_) return true;
    }
    // A receiver that attached a component may have brought in a second receiver, which the
    // version reveals. A sequence is not cached because it has to be started through the engine,
    // while the fast path makes a plain call.
    if (answered == 1 && version == componentsVersion_ && !onlyEntry->sequence && !only->destroyed_) {
        fastHash_ = op.hash;
        fastArg_ = onlyEntry->arg;
        fastRun_ = onlyEntry->run;
        fastComponent_ = only;
    }
    if (!answered && requireReceiver) noReceiver(op);
    return answered > 0;
}

// Scans the pairs in order; null means the original has no recorded copy.
GameObject* CloneMap::map(GameObject* original) const {
    for (auto& [a, b] : objects)
        if (a == original) return b;
    return nullptr;
}

Component* CloneMap::map(Component* original) const {
    for (auto& [a, b] : components)
        if (a == original) return b;
    return nullptr;
}

}  // namespace eng
