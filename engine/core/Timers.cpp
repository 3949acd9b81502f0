/*
 * Keeps delayed calls in reusable slots and picks out the due ones for runDue. Due calls are
 * copied to due_ before any runs, so a call may schedule or cancel others without upsetting the
 * loop; this is why cancelling has to reach both lists. earliest_ lets runDue return at once on
 * frames with nothing due. Cancelling does not raise it, which at worst costs one empty pass that
 * recomputes it.
 */
#include "engine/core/Timers.h"

#include <algorithm>

#include "engine/core/CallTable.h"
#include "engine/core/TimeSlack.h"

namespace eng {

Timers::Timers(size_t reserve) {
    timers_.reserve(reserve);
    free_.reserve(reserve);
    due_.reserve(reserve);
}

void Timers::schedule(Handle owner, const CallEntry* op, double due, float period) {
    Timer t{owner, op, due, period, nextOrder_++, true};
    if (!free_.empty()) {
        timers_[free_.back()] = t;
        free_.pop_back();
    } else {
        timers_.push_back(t);
    }
    ++live_;
    earliest_ = std::min(earliest_, due);
}

void Timers::cancel(Handle owner, uint64_t opHash) {
    for (uint32_t i = 0; i < timers_.size(); ++i) {
        auto& t = timers_[i];
        if (t.live && t.owner == owner && t.op->hash == opHash) {
            t.live = false;
            free_.push_back(i);
            --live_;
        }
    }
    // A call that runs once has already given up its slot by now, so clearing the copy is what
    // stops it.
    for (auto& t : due_)
        if (t.owner == owner && t.op->hash == opHash) t.live = false;
}

void Timers::cancelAll(Handle owner) {
    for (uint32_t i = 0; i < timers_.size(); ++i) {
        auto& t = timers_[i];
        if (t.live && t.owner == owner) {
            t.live = false;
            free_.push_back(i);
            --live_;
        }
    }
    for (auto& t : due_)
        if (t.owner == owner) t.live = false;
}

// Looks at the slots alone: a call that runs once no longer counts as pending while it runs.
bool Timers::pending(Handle owner, uint64_t opHash) const {
    for (auto& t : timers_)
        if (t.live && t.owner == owner && t.op->hash == opHash) return true;
    return false;
}

void Timers::collectDue(double now) {
    due_.clear();
    earliest_ = 1e300;
    for (uint32_t i = 0; i < timers_.size(); ++i) {
        auto& t = timers_[i];
        if (!t.live) continue;
        if (timeReached(now, t.due)) {
            due_.push_back(t);
            if (t.period > 0) {
                // Once per frame at most, however short the period: the next run is due after now.
                t.due += t.period;
                // Missed runs are dropped, not caught up. With due 1.0, period 0.25 and now 1.6,
                // the sum 1.25 is already past, so the next due time is 1.60002. Twice the slack
                // is needed for timeReached to be false at now.
                if (timeReached(now, t.due)) t.due = now + 2 * kTimeSlack;
                t.order = nextOrder_++;
            } else {
                t.live = false;
                free_.push_back(i);
                --live_;
            }
        }
        if (t.live) earliest_ = std::min(earliest_, t.due);
    }
    std::sort(due_.begin(), due_.end(),
              [](const Timer& a, const Timer& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
}

}  // namespace eng
