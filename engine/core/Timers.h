#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/TimeSlack.h"

namespace eng {

struct CallEntry;

// Delayed and repeating calls of a component's own operations, on game time. Several calls of the same
// operation may be pending at once; cancelling by name cancels them all. Storage is reserved and reused,
// so a steady game schedules and fires calls without allocating.
class Timers {
public:
    struct Timer {
        Handle owner;
        const CallEntry* op = nullptr;
        double due = 0;
        float period = 0;    // 0: once
        uint64_t order = 0;  // ties on due time run in scheduling order
        bool live = false;
    };

    explicit Timers(std::size_t reserve = 1024);

    void schedule(Handle owner, const CallEntry* op, double due, float period);
    void cancel(Handle owner, uint64_t opHash);
    void cancelAll(Handle owner);
    bool pending(Handle owner, uint64_t opHash) const;
    std::size_t count() const { return live_; }

    // Collects the calls due at `now` (in order of due time), re-arming repeating ones so that each
    // runs at most once per frame. Calls scheduled while these run wait for the next frame.
    template <class Run>
    void runDue(double now, Run&& run);

private:
    void collectDue(double now);
    std::vector<Timer> timers_;
    std::vector<uint32_t> free_;
    std::vector<Timer> due_;  // scratch, reused every frame
    std::size_t live_ = 0;
    uint64_t nextOrder_ = 1;
    double earliest_ = 1e300;
};

template <class Run>
void Timers::runDue(double now, Run&& run) {
    if (!timeReached(now, earliest_)) return;
    collectDue(now);
    for (auto& t : due_) {
        // A call cancelled by an earlier call of this frame does not run.
        if (!t.live) continue;
        run(t.owner, *t.op);
    }
    due_.clear();
}

}  // namespace eng
