/*
 * Runs tweens and shakes. Each one is split over a Record that is stepped per frame, a Cold entry
 * with its callables and shake path, and a Slot that leads from a handle to the record's present
 * place. advance() steps records_ in order, writes values through the setters and closes the gaps
 * left by dead records. Getters, setters and callbacks may call back in, so while busy_ is above
 * zero new records wait in pending_, and a killed record is merely flagged Dead until a pass or
 * merge releases its slot.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/DetMath.h"
#include "engine/core/Math.h"
#include "engine/core/TimeSlack.h"

namespace eng {

namespace {

// Bounds the waypoints of a very long shake; past this the changes come less often.
constexpr int kMaxShakeSegments = 1024;

// Treats NaN, infinite and negative times as no time.
float nonNegative(float v) { return v > 0.0f && std::isfinite(v) ? v : 0.0f; }

// Shorter than this a duration is zero: its reciprocal must stay finite.
constexpr float kMinDuration = 1e-6f;

// Elapsed time is a float sum of frame steps: a tween whose duration lands on a frame ends on it.
constexpr float kSlack = float(kTimeSlack);

}  // namespace

// The ease of a record at u; elastic keeps its arcsine out of the frame.
inline float TweenSystem::easeAt(const Record& rec, float u) {
    if (rec.ease == EaseType::OutElastic) return ease::outElastic(clamp01(u), rec.amplitude, rec.period, rec.shift);
    return evaluate(rec.ease, u);
}

TweenSystem::TweenSystem() {
    reserve(256);
    pending_.reserve(64);
    spareShakes_.reserve(kSpareShakes);
}

void TweenSystem::setAliveCheck(AliveFn alive, void* context) {
    alive_ = alive;
    aliveContext_ = context;
}

void TweenSystem::setRandom(std::function<float()> random) { random_ = std::move(random); }

void TweenSystem::reserve(std::size_t count) {
    records_.reserve(count);
    slots_.reserve(count);
    freeSlots_.reserve(std::max(count, slots_.capacity()));
}

// slots_ and cold_ grow together, so one index fits both; a reused slot already had its generation
// raised in release().
std::uint32_t TweenSystem::allocSlot() {
    if (!freeSlots_.empty()) {
        std::uint32_t slot = freeSlots_.back();
        freeSlots_.pop_back();
        return slot;
    }
    slots_.emplace_back();
    cold_.emplace_back();
    // Freeing a slot during advance() must never grow the list.
    if (freeSlots_.capacity() < slots_.capacity()) freeSlots_.reserve(slots_.capacity());
    return static_cast<std::uint32_t>(slots_.size() - 1);
}

// where indexes pending_ or records_, as the slot's pending flag says.
TweenHandle TweenSystem::add(Record& rec, std::uint32_t slot) {
    rec.slot = slot;
    Slot& s = slots_[slot];
    s.live = true;
    // While a pass is running the record array must not move; new records wait.
    if (busy_ > 0) {
        s.pending = true;
        s.where = static_cast<std::uint32_t>(pending_.size());
        pending_.push_back(rec);
    } else {
        s.pending = false;
        s.where = static_cast<std::uint32_t>(records_.size());
        records_.push_back(rec);
    }
    ++live_;
    return TweenHandle{slot + 1, s.generation};
}

// The property is not read here: begin() does that once the delay has passed, so the tween starts
// from the value found then.
TweenHandle TweenSystem::to(TweenParams params) {
    Record rec{};
    const TweenBinding& b = params.property;
    rec.obj = b.obj;
    rec.set = b.set;
    rec.target = params.target;
    rec.components = static_cast<std::uint8_t>(std::clamp(b.components, 1, 4));
    for (int i = 0; i < 4; ++i) rec.to[i] = params.end[i];
    if (params.from) {
        for (int i = 0; i < 4; ++i) rec.from[i] = (*params.from)[i];
        rec.flags |= HasFrom;
    }
    rec.duration = nonNegative(params.duration);
    if (rec.duration < kMinDuration) rec.duration = 0.0f;
    rec.invDuration = rec.duration > 0.0f ? 1.0f / rec.duration : 0.0f;
    rec.delay = nonNegative(params.delay);
    rec.ease = params.ease;
    rec.amplitude = params.amplitude;
    // Penner's period is in the duration's units; the ease wants a fraction of it.
    float period = params.period > 0.0f ? params.period : 0.3f * rec.duration;
    // A duration of 2 with period 0.5 gives 0.25; with period 0 it gives 0.6 / 2 = 0.3.
    rec.period = rec.duration > 0.0f ? period / rec.duration : 0.3f;
    rec.shift = ease::outElasticShift(rec.amplitude, rec.period);
    rec.loopsLeft = params.loops < 0 ? -1 : std::max(params.loops, 1);
    if (params.loopType == LoopType::Yoyo) rec.flags |= Yoyo;
    if (params.relative) rec.flags |= Relative;
    if (params.time == TimeBase::Unscaled) rec.flags |= Unscaled;

    std::uint32_t slot = allocSlot();
    Cold& cold = cold_[slot];
    cold.get = b.get;
    cold.onComplete = std::move(params.onComplete);
    cold.getter = std::move(params.property.getter);
    cold.setter = std::move(params.property.setter);
    if (!rec.set && cold.setter) rec.flags |= General;
    return add(rec, slot);
}

// Reuses Record with other meanings: to holds the strength per component, and from the centre that
// begin() will read.
TweenHandle TweenSystem::shake(ShakeParams params) {
    Record rec{};
    const TweenBinding& b = params.property;
    rec.obj = b.obj;
    rec.set = b.set;
    rec.target = params.target;
    rec.components = static_cast<std::uint8_t>(std::clamp(b.components, 1, 4));
    for (int i = 0; i < 4; ++i) rec.to[i] = params.strength[i];
    rec.duration = nonNegative(params.duration);
    if (rec.duration < kMinDuration) rec.duration = 0.0f;
    rec.invDuration = rec.duration > 0.0f ? 1.0f / rec.duration : 0.0f;
    rec.delay = nonNegative(params.delay);
    rec.ease = EaseType::Linear;
    rec.loopsLeft = 1;
    rec.flags |= Shake;
    if (params.time == TimeBase::Unscaled) rec.flags |= Unscaled;

    std::uint32_t slot = allocSlot();
    Cold& cold = cold_[slot];
    cold.get = b.get;
    cold.onComplete = std::move(params.onComplete);
    cold.getter = std::move(params.property.getter);
    cold.setter = std::move(params.property.setter);
    cold.vibrato = nonNegative(params.vibrato);
    cold.randomness = std::clamp(nonNegative(params.randomness), 0.0f, 180.0f);
    cold.fadeOut = params.fadeOut;
    if (!rec.set && cold.setter) rec.flags |= General;
    return add(rec, slot);
}

// live drops in markDead(), before release() raises the generation, so a killed tween is refused
// even while its record waits to be removed.
const TweenSystem::Slot* TweenSystem::lookup(TweenHandle handle) const {
    if (handle.index == 0 || handle.index > slots_.size()) return nullptr;
    const Slot& s = slots_[handle.index - 1];
    if (s.generation != handle.generation || !s.live) return nullptr;
    return &s;
}

// The reference lasts until records_ or pending_ changes, so look it up again by slot after
// running a getter, setter or callback.
TweenSystem::Record& TweenSystem::recordOf(std::uint32_t slot) {
    const Slot& s = slots_[slot];
    return s.pending ? pending_[s.where] : records_[s.where];
}

bool TweenSystem::alive(std::uint64_t target) const { return target == 0 || alive_ == nullptr || alive_(aliveContext_, target); }

float TweenSystem::draw() {
    float r;
    if (random_) {
        r = random_();
    } else {
        // xorshift32: only for a system nobody gave the game's generator.
        std::uint32_t x = fallbackRandom_;
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        fallbackRandom_ = x;
        r = static_cast<float>(x >> 8) * (1.0f / 16777216.0f);
    }
    return r >= 0.0f && r < 1.0f ? r : 0.0f;
}

// The record stays in its array and keeps its slot until advance() or mergePending() gets to it,
// so a running scan is not disturbed. The early return keeps live_ from dropping twice.
void TweenSystem::markDead(Record& rec) {
    if (rec.flags & Dead) return;
    rec.flags |= Dead;
    slots_[rec.slot].live = false;
    --live_;
}

void TweenSystem::readProperty(std::uint32_t slot, float* out) {
    for (int i = 0; i < 4; ++i) out[i] = 0.0f;
    Record& rec = recordOf(slot);
    if (cold_[slot].get) {
        cold_[slot].get(rec.obj, out);
    } else if (cold_[slot].getter) {
        cold_[slot].getter(out);
    }
}

void TweenSystem::apply(std::uint32_t slot, const float* values) {
    Record& rec = recordOf(slot);
    if (rec.set) {
        rec.set(rec.obj, values);
    } else if (rec.flags & General) {
        cold_[slot].setter(values);
    }
}

// Callers test Started first: a second run would add the start value to a relative end again. A
// start of 3 and a relative end of 2 make to 5.
void TweenSystem::begin(std::uint32_t slot) {
    if (!(recordOf(slot).flags & HasFrom) || (recordOf(slot).flags & Shake)) {
        float current[4];
        readProperty(slot, current);
        // The getter is the host's code; the record may have moved or died meanwhile.
        Record& rec = recordOf(slot);
        if (rec.flags & Dead) return;
        for (int i = 0; i < 4; ++i) rec.from[i] = current[i];
    }
    Record& rec = recordOf(slot);
    if (rec.flags & Relative) {
        for (int i = 0; i < 4; ++i) rec.to[i] += rec.from[i];
    }
    rec.flags |= Started;
    if (rec.flags & Shake) buildShake(rec, cold_[slot]);
}

// Lays out the path as segments + 1 points of c floats each in one flat array, for step() to
// interpolate along. Vibrato 10 over 0.5 s gives 5 segments, and with 3 components 18 floats.
void TweenSystem::buildShake(Record& rec, Cold& cold) {
    int segments = static_cast<int>(cold.vibrato * rec.duration);
    // One segment alone would have no waypoint between its ends, so nothing would move.
    segments = std::clamp(segments, 2, kMaxShakeSegments);
    const int c = rec.components;
    cold.shakeSegments = static_cast<std::uint32_t>(segments);
    const auto needed = static_cast<std::size_t>((segments + 1) * c);
    // Tries a parked buffer before assign() would have to allocate. The swap leaves this slot's
    // old buffer in the pool, and the entry is dropped if that one had no storage.
    if (cold.shakePoints.capacity() < needed) {
        auto spare = std::find_if(spareShakes_.begin(), spareShakes_.end(),
                                  [needed](const std::vector<float>& v) { return v.capacity() >= needed; });
        if (spare != spareShakes_.end()) {
            cold.shakePoints.swap(*spare);
            if (spare->capacity() == 0) spareShakes_.erase(spare);
        }
    }
    cold.shakePoints.assign(static_cast<std::size_t>((segments + 1) * c), 0.0f);
    // Each change of direction turns roughly round, spread by the randomness; the first
    // and last points are the start value itself.
    float a = draw() * 360.0f;
    float b = draw() * 360.0f;
    for (int k = 1; k < segments; ++k) {
        if (k > 1) {
            // A randomness of 90 turns the angle by -270 to -90 degrees; 0 reverses it exactly.
            a += -180.0f + (draw() * 2.0f - 1.0f) * cold.randomness;
            if (c >= 3) b += -180.0f + (draw() * 2.0f - 1.0f) * cold.randomness;
        }
        // With 5 segments the four inner points get 0.8, 0.6, 0.4 and 0.2 of the strength.
        float fade = cold.fadeOut ? static_cast<float>(segments - k) / segments : 1.0f;
        float dir[4] = {eng::math::cos(a * kDeg2Rad), eng::math::sin(a * kDeg2Rad), eng::math::cos(b * kDeg2Rad), 0.0f};
        float* p = &cold.shakePoints[static_cast<std::size_t>(k * c)];
        for (int i = 0; i < c; ++i) p[i] = dir[i] * rec.to[i] * fade;
    }
}

void TweenSystem::runCallback(std::uint32_t slot) {
    // Moved out first: the callback may create tweens that reuse storage.
    std::function<void()> callback = std::move(cold_[slot].onComplete);
    // A moved-from function is left in an unspecified state, so it is cleared to keep it from
    // running again.
    cold_[slot].onComplete = nullptr;
    if (callback) callback();
}

void TweenSystem::step(std::size_t index, float gameDt, float unscaledDt) {
    // records_ does not move while a pass runs (creations go to pending_).
    Record* rec = &records_[index];
    // A tween whose target is gone ends with no last write and no onComplete. This precedes the
    // pause test, so paused tweens are dropped too.
    if (!alive(rec->target)) {
        markDead(*rec);
        return;
    }
    if (rec->flags & Paused) return;
    float dt = (rec->flags & Unscaled) ? unscaledDt : gameDt;

    if (!(rec->flags & Started)) {
        if (rec->delay > dt) {
            rec->delay -= dt;
            return;
        }
        // Time beyond the delay is not lost: a delay of 0.1 and a frame of 0.25 start the tween
        // with 0.15 elapsed.
        dt -= rec->delay;
        rec->delay = 0.0f;
        begin(rec->slot);
        if (rec->flags & Dead) return;
    }

    rec->elapsed += dt;
    bool done = false;
    if (rec->elapsed >= rec->duration - kSlack) {
        // At least one wrap, even where rounding puts elapsed / duration just under 1.
        float wraps = rec->duration > 0.0f ? std::max(1.0f, std::floor(rec->elapsed / rec->duration)) : 1.0f;
        bool yoyo = rec->flags & Yoyo;
        // loopsLeft counts the play under way, so one wrap ends a tween with 1 left. A long frame
        // can cover several plays: 2.5 s at a duration of 1 makes 2 wraps.
        if (rec->loopsLeft >= 0 && wraps >= static_cast<float>(rec->loopsLeft)) {
            // An odd number of plays still to come ends a yoyo the other way round: with 2 left
            // and moving forward, the last play is backward and stops at from.
            if (yoyo && ((rec->loopsLeft - 1) & 1)) rec->flags ^= Backward;
            done = true;
        } else {
            if (rec->loopsLeft > 0) rec->loopsLeft -= static_cast<std::int32_t>(wraps);
            if (yoyo && std::fmod(wraps, 2.0f) == 1.0f) rec->flags ^= Backward;
            // Where the slack ended the play a little early this is negative, and the clamp below
            // makes it 0.
            float left = rec->elapsed - wraps * rec->duration;
            rec->elapsed = rec->duration > 0.0f ? std::clamp(left, 0.0f, rec->duration) : 0.0f;
        }
    }

    float values[4];
    if (done) {
        const float* end = ((rec->flags & Shake) || (rec->flags & Backward)) ? rec->from : rec->to;
        for (int i = 0; i < 4; ++i) values[i] = end[i];
    } else if (rec->flags & Shake) {
        const Cold& cold = cold_[rec->slot];
        const int c = rec->components;
        // Position along the path in segments: halfway through 5 of them x is 2.5, midway between
        // points 2 and 3. The cap on seg keeps p1 from passing the last point.
        float x = rec->elapsed * rec->invDuration * static_cast<float>(cold.shakeSegments);
        int seg = std::min(static_cast<int>(x), static_cast<int>(cold.shakeSegments) - 1);
        float f = x - static_cast<float>(seg);
        const float* p0 = &cold.shakePoints[static_cast<std::size_t>(seg * c)];
        const float* p1 = p0 + c;
        for (int i = 0; i < 4; ++i) values[i] = rec->from[i];
        for (int i = 0; i < c; ++i) values[i] += lerp(p0[i], p1[i], f);
    } else {
        float u = rec->duration > 0.0f ? rec->elapsed * rec->invDuration : 1.0f;
        // Mirrors the time, not the eased value, so the way back retraces the same curve.
        if (rec->flags & Backward) u = 1.0f - u;
        float e = easeAt(*rec, u);
        for (int i = 0; i < 4; ++i) values[i] = rec->from[i] + (rec->to[i] - rec->from[i]) * e;
    }

    if (rec->set) {
        rec->set(rec->obj, values);
    } else if (rec->flags & General) {
        cold_[rec->slot].setter(values);
    }
    // A setter may have killed its own tween.
    if (rec->flags & Dead) return;
    if (done) {
        // Marked dead before the callback, so that inside it the handle reads as inactive and a
        // kill does nothing.
        markDead(*rec);
        runCallback(rec->slot);
    }
}

// A call from inside a setter or callback returns at once, as a nested pass would step and compact
// records_ under the outer one. Negative, infinite and NaN steps count as 0.
void TweenSystem::advance(float gameDt, float unscaledDt) {
    if (advancing_) return;
    advancing_ = true;
    ++busy_;
    gameDt = nonNegative(gameDt);
    unscaledDt = nonNegative(unscaledDt);

    // One pass: advance each record, then keep it, in order, or free its slot.
    const std::size_t n = records_.size();
    std::size_t kept = 0;
    for (std::size_t r = 0; r < n; ++r) {
        Record& rec = records_[r];
        // The common case inline: a started plain tween with a fast setter, mid-loop.
        constexpr std::uint16_t kFastMask = Dead | Paused | Started | Shake;
        bool handled = false;
        if ((rec.flags & kFastMask) == Started && rec.set != nullptr) {
            float dt = (rec.flags & Unscaled) ? unscaledDt : gameDt;
            float elapsed = rec.elapsed + dt;
            // A frame that ends a play, or finds the target gone, falls through to step() with
            // rec.elapsed untouched, so dt is not added twice.
            if (elapsed < rec.duration - kSlack && alive(rec.target)) {
                rec.elapsed = elapsed;
                float u = elapsed * rec.invDuration;
                if (rec.flags & Backward) u = 1.0f - u;
                float e = easeAt(rec, u);
                float values[4];
                for (int i = 0; i < 4; ++i) values[i] = rec.from[i] + (rec.to[i] - rec.from[i]) * e;
                rec.set(rec.obj, values);
                handled = true;
            }
        }
        if (!handled && !(rec.flags & Dead)) step(r, gameDt, unscaledDt);
        // Catches kills from step(), from the setter above and from before this pass. The freed
        // slot may be taken again during the pass, but its new record waits in pending_.
        if (rec.flags & Dead) {
            release(rec.slot);
            continue;
        }
        // Closes gaps while keeping the order: if record 1 of 0..3 died, 2 moves to 1 and 3 to 2.
        // where must follow, or handles would lead to the old place.
        if (kept != r) {
            records_[kept] = rec;
            slots_[rec.slot].where = static_cast<std::uint32_t>(kept);
            // The copy left behind must not be found by a scan from a later callback.
            rec.flags |= Dead;
        }
        ++kept;
    }
    records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(kept), records_.end());
    advancing_ = false;
    endBusy();
}

// The raised generation makes old handles fail in lookup(), and clearing the callables lets go of
// what they captured.
void TweenSystem::release(std::uint32_t slot) {
    Slot& s = slots_[slot];
    ++s.generation;
    s.live = false;
    s.pending = false;
    Cold& cold = cold_[slot];
    cold.get = nullptr;
    cold.onComplete = nullptr;
    cold.getter = nullptr;
    cold.setter = nullptr;
    cold.shakePoints.clear();
    if (cold.shakePoints.capacity() > 0 && spareShakes_.size() < spareShakes_.capacity())
        spareShakes_.push_back(std::move(cold.shakePoints));
    cold.shakePoints = {};
    cold.shakeSegments = 0;
    freeSlots_.push_back(slot);
}

// Merges when the outermost operation ends; doing so at an inner one would grow records_ under a
// loop still running.
void TweenSystem::endBusy() {
    if (--busy_ == 0) mergePending();
}

void TweenSystem::mergePending() {
    for (Record& rec : pending_) {
        Slot& s = slots_[rec.slot];
        if (rec.flags & Dead) {
            release(rec.slot);
            continue;
        }
        s.pending = false;
        s.where = static_cast<std::uint32_t>(records_.size());
        records_.push_back(rec);
    }
    pending_.clear();
}

// Without complete, or with its target gone, the tween stops where it is and onComplete does not
// run; otherwise it gets its last value and then its callback.
void TweenSystem::finish(std::uint32_t slot, bool complete) {
    Record& rec = recordOf(slot);
    if (rec.flags & Dead) return;
    if (!complete || !alive(rec.target)) {
        markDead(rec);
        return;
    }
    // Held so that tweens made by the getter, setter or callback wait in pending_. That array may
    // still grow and move, hence the fresh recordOf() after each.
    ++busy_;
    // A tween still in its delay has to begin first, because a relative end or a yoyo's last value
    // depends on the start.
    if (!(rec.flags & Started)) begin(slot);
    Record& started = recordOf(slot);
    if (started.flags & Dead) {
        endBusy();
        return;
    }
    // The value the last loop would end on.
    bool backward = started.flags & Backward;
    // With 2 plays left one turn is still to come, so a forward yoyo ends at from. An endless one
    // ends on the play under way.
    if ((started.flags & Yoyo) && started.loopsLeft > 0 && ((started.loopsLeft - 1) & 1)) backward = !backward;
    const float* end = ((started.flags & Shake) || backward) ? started.from : started.to;
    float values[4];
    for (int i = 0; i < 4; ++i) values[i] = end[i];
    apply(slot, values);
    Record& after = recordOf(slot);
    // If the setter killed this tween, that call has already dealt with the callback.
    if (!(after.flags & Dead)) {
        markDead(after);
        runCallback(slot);
    }
    endBusy();
}

void TweenSystem::kill(TweenHandle handle, bool complete) {
    if (!lookup(handle)) return;
    finish(handle.index - 1, complete);
}

void TweenSystem::killTarget(std::uint64_t targetId, bool complete) {
    if (targetId == 0) return;
    // Keeps each finish() from merging pending_ into records_ in the middle of these loops.
    ++busy_;
    // Tweens created by the callbacks run here go to pending_ past pendingCount and live on.
    for (std::size_t i = 0; i < records_.size(); ++i) {
        if (!(records_[i].flags & Dead) && records_[i].target == targetId) finish(records_[i].slot, complete);
    }
    const std::size_t pendingCount = pending_.size();
    for (std::size_t i = 0; i < pendingCount; ++i) {
        if (!(pending_[i].flags & Dead) && pending_[i].target == targetId) finish(pending_[i].slot, complete);
    }
    endBusy();
}

void TweenSystem::killAll(bool complete) {
    ++busy_;
    for (std::size_t i = 0; i < records_.size(); ++i) {
        if (!(records_[i].flags & Dead)) finish(records_[i].slot, complete);
    }
    const std::size_t pendingCount = pending_.size();
    for (std::size_t i = 0; i < pendingCount; ++i) {
        if (!(pending_[i].flags & Dead)) finish(pending_[i].slot, complete);
    }
    endBusy();
}

// Sets a flag that step() heeds before the delay and the clock, so both stand still until the
// tween is resumed.
void TweenSystem::pause(TweenHandle handle) {
    if (lookup(handle)) recordOf(handle.index - 1).flags |= Paused;
}

void TweenSystem::resume(TweenHandle handle) {
    if (lookup(handle)) recordOf(handle.index - 1).flags &= static_cast<std::uint16_t>(~Paused);
}

// Marks the tweens the target has now; one created for it later starts unpaused.
void TweenSystem::pauseTarget(std::uint64_t targetId) {
    if (targetId == 0) return;
    for (Record& rec : records_) {
        if (rec.target == targetId) rec.flags |= Paused;
    }
    for (Record& rec : pending_) {
        if (rec.target == targetId) rec.flags |= Paused;
    }
}

void TweenSystem::resumeTarget(std::uint64_t targetId) {
    if (targetId == 0) return;
    for (Record& rec : records_) {
        if (rec.target == targetId) rec.flags &= static_cast<std::uint16_t>(~Paused);
    }
    for (Record& rec : pending_) {
        if (rec.target == targetId) rec.flags &= static_cast<std::uint16_t>(~Paused);
    }
}

void TweenSystem::pauseAll() {
    for (Record& rec : records_) rec.flags |= Paused;
    for (Record& rec : pending_) rec.flags |= Paused;
}

// Pausing is a single flag with no count, so this also wakes tweens paused by handle or by target.
void TweenSystem::resumeAll() {
    for (Record& rec : records_) rec.flags &= static_cast<std::uint16_t>(~Paused);
    for (Record& rec : pending_) rec.flags &= static_cast<std::uint16_t>(~Paused);
}

bool TweenSystem::isActive(TweenHandle handle) const { return lookup(handle) != nullptr; }

// Paused and delayed tweens count. Dead records must be skipped, since a killed tween stays in its
// array until a later pass or merge.
bool TweenSystem::isTweening(std::uint64_t targetId) const {
    if (targetId == 0) return false;
    for (const Record& rec : records_) {
        if (!(rec.flags & Dead) && rec.target == targetId) return true;
    }
    for (const Record& rec : pending_) {
        if (!(rec.flags & Dead) && rec.target == targetId) return true;
    }
    return false;
}

}  // namespace eng
