// The engine's subsystems and the frame steps that drive them.
#include <atomic>

#include "engine/audio/Mixer.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactEvent.h"
#include "engine/physics/ContactWorld.h"
#include "engine/platform/Services.h"
#include "engine/prefs/PrefStore.h"
#include "engine/tween/Tweens.h"

namespace eng {

Engine::Engine() {
    static std::atomic<uint64_t> engines{0};
    // Counting up before the read gives the first engine 1, so an id of 0 belongs to no engine;
    // the atomic keeps ids distinct across threads.
    id_ = ++engines;
    // Must be read before makeCurrent(), or this engine would be recorded as its own predecessor.
    previous_ = hasCurrent() ? &current() : nullptr;
    makeCurrent();
    objects_.push_back({});  // index 0 is the null handle
    components_.push_back({});
    order_.reserve(1024);
    updaters_.reserve(1024);
    fixedUpdaters_.reserve(1024);
    pendingStart_.reserve(256);
    destroyQueue_.reserve(256);
    componentDestroyQueue_.reserve(64);
    componentScratch_.reserve(64);
    objectScratch_.reserve(256);
    colliders_.reserve(128);
    contactEvents_.reserve(64);
    tweens_ = std::make_unique<TweenSystem>();
    tweens_->setAliveCheck(&tweenTargetAlive, this);
    tweens_->setRandom([this] { return random_.value() * 0.999999f; });
    contacts_ = std::make_unique<ContactWorld>(128, 128);
    mixer_ = std::make_unique<Mixer>();
    prefs_ = std::make_unique<PrefStore>();
    services_ = std::make_unique<Services>(Services::scripted());
}

Engine::~Engine() {
    // Code run while objects are torn down may reach the engine through Engine::current(), so this
    // one is made current first and released last.
    makeCurrent();
    destroyEverything();
    tweens_->killAll();
    releaseCurrent();
}

void Engine::stepContacts() {
    // Poses go in before the step, so contacts are worked out from where the objects stand now.
    for (Collider2D* c : colliders_) contacts_->setTransform(c->id(), c->transform().worldMatrix());
    contacts_->step(contactEvents_);
    for (const ContactEvent& ev : contactEvents_) {
        // Owners travel as packed handles, generation in the high half: 0x0000000200000005 is
        // index 5, generation 2. A handler of an earlier event may have destroyed an owner, hence
        // the null test below.
        Component* a = resolve(Handle::unpack(ev.ownerA));
        Component* b = resolve(Handle::unpack(ev.ownerB));
        if (!a || !b) continue;
        GameObject* oa = &a->gameObject();
        GameObject* ob = &b->gameObject();
        Handle ha = oa->ref(), hb = ob->ref();
        // Each side hears of the other; a side destroyed by the first call hears nothing.
        auto tell = [&](GameObject* to, Handle toRef, GameObject* other, Handle otherRef) {
            if (!aliveObject(toRef) || !aliveObject(otherRef)) return;
            Contact info{other, other->tag, ev.trigger};
            // The count is taken once and components are reached by index, so one added by a
            // handler neither hears this contact nor upsets the loop when the vector grows.
            const size_t n = to->components_.size();
            for (size_t i = 0; i < n; ++i) {
                Component* c = to->components_[i].get();
                if (!c->isActiveAndEnabled()) continue;
                if (ev.trigger) c->onTrigger(info);
                else c->onContact(info);
                if (!aliveObject(toRef)) return;
            }
        };
        tell(oa, ha, ob, hb);
        tell(ob, hb, oa, ha);
    }
}

void Engine::stepServices() { services_->update(kFrameTime); }

void Engine::stepTweens() { tweens_->advance(deltaTime_, float(kFrameTime)); }

void Engine::stepAudio() { mixer_->advance(kFrameTime); }

void Engine::setPrefs(std::unique_ptr<PrefStore> p) {
    // A null argument keeps the present store, so prefs() still has something to refer to.
    // Replacing destroys the old store, and references taken from prefs() earlier dangle.
    if (p) prefs_ = std::move(p);
}
void Engine::setServices(std::unique_ptr<Services> s) {
    if (s) services_ = std::move(s);
}
void Engine::setMixer(std::unique_ptr<Mixer> m) {
    if (m) mixer_ = std::move(m);
}

}  // namespace eng
