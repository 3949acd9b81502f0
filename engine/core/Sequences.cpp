/*
 * Runs timed sequences as coroutines that are polled on each resumeDue call. Awaiting something
 * records in the coroutine's promise what it waits for; ready compares that with the clock and
 * step resumes the coroutine. A nested sequence hangs off its parent's promise, while entries_
 * holds the outermost one. Stopping marks an entry, and sweep destroys the marked ones once
 * running_ is back to 0, because destroying a coroutine that is still executing is undefined
 * behaviour.
 */
#include "engine/core/Sequences.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/TimeSlack.h"
#include "engine/log/Log.h"

namespace eng {

namespace {
Sequences::Clock clockNow() {
    Engine& e = Engine::current();
    return {e.frameCount(), e.time(), e.unscaledTime()};
}

// Destroys a sequence and every nested one it waits on.
void destroyChain(Sequence::Handle h) {
    while (h) {
        // The promise lives inside the coroutine frame, so the child has to be read before destroy
        // frees it.
        auto child = h.promise().child;
        h.destroy();
        h = child;
    }
}
}  // namespace

// The exception stops here: a sequence awaiting this one is not told of it and sees an ordinary
// end.
void Sequence::promise_type::unhandled_exception() {
    log().error("a timed sequence ended with an exception");
    done = true;
}

void Sequence::await_suspend(Handle parent) noexcept {
    auto& p = parent.promise();
    p.wait = Wait::Child;
    // Ownership passes from the awaited Sequence object to the parent's promise, so that object's
    // destructor no longer destroys the coroutine. From here step or destroyChain frees it.
    p.child = release();
    // The nested sequence runs to its first wait now, as when it is started on its own.
    p.child.resume();
}

void WaitSeconds::await_suspend(Sequence::Handle h) const noexcept {
    auto c = clockNow();
    auto& p = h.promise();
    p.wait = Sequence::Wait::GameSeconds;
    // At time 2.0 a wait of 0.5 gives 2.5, which timeReached accepts from 2.49999 on.
    p.until = c.time + seconds;
    p.frame = c.frame;
}

void WaitUnscaled::await_suspend(Sequence::Handle h) const noexcept {
    auto c = clockNow();
    auto& p = h.promise();
    p.wait = Sequence::Wait::UnscaledSeconds;
    p.until = c.unscaledTime + seconds;
    p.frame = c.frame;
}

void NextFrame::await_suspend(Sequence::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = Sequence::Wait::Frame;
    p.frame = clockNow().frame;
}

void WaitUntil::await_suspend(Sequence::Handle h) noexcept {
    auto& p = h.promise();
    p.wait = Sequence::Wait::Until;
    p.condition = std::move(condition);
    p.frame = clockNow().frame;
}

Sequences::Sequences(size_t reserve) {
    entries_.reserve(reserve);
    destroyed_.reserve(reserve);
}

Sequences::~Sequences() { stopEverything(); }

// Takes over the coroutine. It enters entries_ after its first run, and one that ends without
// waiting never does. Raising running_ meanwhile keeps a stop made by the sequence from sweeping
// under a resumeDue or start further up.
void Sequences::start(Handle owner, uint64_t nameHash, Sequence seq) {
    auto h = seq.release();
    if (!h) return;
    ++running_;
    h.resume();
    --running_;
    if (h.promise().done) {
        h.destroy();
        return;
    }
    entries_.push_back({owner, nameHash, h, false});
}

void Sequences::stop(Handle owner, uint64_t nameHash) {
    for (auto& e : entries_)
        if (!e.stopped && e.owner == owner && e.name == nameHash) {
            e.stopped = true;
            dirty_ = true;
        }
    if (running_ == 0) sweep();
}

void Sequences::stopAll(Handle owner) {
    for (auto& e : entries_)
        if (!e.stopped && e.owner == owner) {
            e.stopped = true;
            dirty_ = true;
        }
    if (running_ == 0) sweep();
}

void Sequences::stopEverything() {
    for (auto& e : entries_) e.stopped = true;
    dirty_ = true;
    if (running_ == 0) sweep();
}

size_t Sequences::count() const {
    return size_t(std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e.stopped; }));
}

bool Sequences::ready(Sequence::Handle h, const Clock& now) {
    auto& p = h.promise();
    switch (p.wait) {
        case Sequence::Wait::None:
            return true;
        case Sequence::Wait::Frame:
            // A sequence started earlier in this frame, before resumeDue, has the same frame
            // number and so stays waiting until the next one.
            return now.frame > p.frame;
        case Sequence::Wait::GameSeconds:
            return now.frame > p.frame && timeReached(now.time, p.until);
        case Sequence::Wait::UnscaledSeconds:
            return now.frame > p.frame && timeReached(now.unscaledTime, p.until);
        case Sequence::Wait::Until:
            // An empty condition counts as met, so the wait ends on the next pass instead of
            // hanging.
            return !p.condition || p.condition();
        case Sequence::Wait::Child:
            return false;
    }
    return false;
}

// Goes down to the innermost nested sequence and resumes that one if it is due. When it ends, its
// parent goes on in the same pass, so returning from a nested sequence costs no extra frame.
bool Sequences::step(Sequence::Handle h, const Clock& now) {
    auto& p = h.promise();
    if (p.wait == Sequence::Wait::Child) {
        if (!step(p.child, now)) return false;
        p.child.destroy();
        p.child = {};
        p.wait = Sequence::Wait::None;
        h.resume();
        return p.done;
    }
    if (!ready(h, now)) return false;
    // Cleared before the resume, since the coroutine writes its next wait into the same promise
    // while it runs.
    p.wait = Sequence::Wait::None;
    p.condition = nullptr;
    h.resume();
    return p.done;
}

void Sequences::resumeDue(const Clock& now) {
    ++running_;
    // Sequences started while these run have already run to their first wait; they go on next frame.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        if (entries_[i].stopped) continue;
        // A resumed sequence may start others and so reallocate entries_. Hence the handle is
        // copied and the entry is looked up by index again afterwards.
        auto h = entries_[i].h;
        if (step(h, now)) {
            entries_[i].stopped = true;
            dirty_ = true;
        }
    }
    --running_;
    if (running_ == 0) sweep();
}

void Sequences::sweep() {
    if (!dirty_) return;
    // Reset first, so that a stop made by a destructor below sets it again and the last line
    // sweeps once more. The raised running_ holds back a nested sweep, which would disturb
    // destroyed_ during the loop.
    dirty_ = false;
    // Take the stopped ones out first, then destroy them: destroying a coroutine runs destructors that
    // may stop other sequences.
    ++running_;
    size_t keep = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].stopped) {
            if (keep != i) entries_[keep] = entries_[i];
            ++keep;
            continue;
        }
        auto h = entries_[i].h;
        entries_[i].h = {};
        destroyed_.push_back(h);
    }
    entries_.resize(keep);
    for (size_t i = 0; i < destroyed_.size(); ++i)
        if (destroyed_[i]) destroyChain(destroyed_[i]);
    destroyed_.clear();
    --running_;
    if (dirty_ && running_ == 0) sweep();
}

}  // namespace eng
