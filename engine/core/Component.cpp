/*
 * Carries out what a component asks of the engine: switching itself on or off, and running, timing
 * or starting its operations by name. A name is looked up in the class's CallTable, and the entry
 * found is run at once or handed to the engine's timers or sequences. Those file the work under
 * the component's ref_ and the name's hash, which is how the cancel and stop calls find it again.
 */
#include "engine/core/Component.h"

#include <string>

#include "engine/core/Contract.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace eng {

Transform& Component::transform() const { return object_->transform; }

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && object_ && object_->activeInHierarchy(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Without an object only the flag changes, as there is no engine to tell yet.
    if (!object_ || destroyed_) return;
    if (kind_ == ComponentKind::Canvas) object_->componentsChanged(kind_);
    Engine& e = object_->engine();
    if (on) ++e.cameIntoPlay_;
    if (on) e.activate(this);
    else e.deactivate(this);
}

bool Component::callByName(Name op, const Arg& arg) {
    // table_ is filled when the component is added; before that the virtual calls() is asked.
    const CallTable* t = table_ ? table_ : calls();
    const CallEntry* entry = t ? t->find(op) : nullptr;
    if (!entry || destroyed_) {
        log().error(std::string("operation ") + std::string(op.text) + " not found on " + typeName());
        return false;
    }
    // A plain operation has already run when this returns, and its empty Sequence is not started.
    // The argument's kind is not compared with the entry's: an int operation called without an
    // argument gets 0.
    Sequence s = entry->invoke(*this, arg);
    if (s.valid()) object_->engine().sequences().start(ref_, op.hash, std::move(s));
    return true;
}

void Component::invoke(Name op, float delay) { invokeRepeating(op, delay, 0); }

void Component::invokeRepeating(Name op, float delay, float period) {
    if (destroyed_ || !object_) return;
    const CallTable* t = table_ ? table_ : calls();
    const CallEntry* entry = t ? t->find(op) : nullptr;
    // A timer has no argument to pass, so only operations without one can be timed.
    if (!entry || entry->arg != ArgKind::None) {
        // A component times only its own operations: the name must be in its table.
        contractBroken(
            __FILE__, __LINE__,
            std::string("Trying to Invoke method: ") + typeName() + "." + std::string(op.text) + " couldn't be called.");
        return;
    }
    Engine& e = object_->engine();
    // Negative times count as 0: a delay of -2 at time 10 is due at 10. A period of 0 is what
    // invoke() passes for a single call.
    e.timers().schedule(ref_, entry, e.time() + (delay < 0 ? 0 : delay), period < 0 ? 0 : period);
}

void Component::cancelInvoke(Name op) {
    if (object_) object_->engine().timers().cancel(ref_, op.hash);
}

void Component::cancelInvoke() {
    if (object_) object_->engine().timers().cancelAll(ref_);
}

bool Component::isInvoking(Name op) const { return object_ && object_->engine().timers().pending(ref_, op.hash); }

bool Component::startSequence(Name op, const Arg& arg) {
    if (destroyed_ || !object_) return false;
    const CallTable* t = table_ ? table_ : calls();
    const CallEntry* entry = t ? t->find(op) : nullptr;
    // Unlike callByName(), this refuses plain operations.
    if (!entry || !entry->sequence) {
        contractBroken(__FILE__, __LINE__,
                       std::string("Coroutine '") + std::string(op.text) + "' couldn't be started on " + typeName());
        return false;
    }
    object_->engine().sequences().start(ref_, op.hash, entry->invoke(*this, arg));
    return true;
}

void Component::startSequence(Sequence seq) {
    if (destroyed_ || !object_) return;
    // A sequence passed in directly has no name, so it is filed under 0.
    object_->engine().sequences().start(ref_, 0, std::move(seq));
}

void Component::stopSequence(Name op) {
    if (object_) object_->engine().sequences().stop(ref_, op.hash);
}

void Component::stopAllSequences() {
    if (object_) object_->engine().sequences().stopAll(ref_);
}

}  // namespace eng
