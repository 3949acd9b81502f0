#pragma once

namespace eng {

struct ReplayEvent;

// Where a replay's events come from while it plays, one at a time in the order they happened:
// the events of a replay in memory, or a file read as it goes (ReplayReader).
class ReplayEventSource {
public:
    virtual ~ReplayEventSource() = default;
    // The next event, or null once there is none; it stays valid until pop().
    virtual const ReplayEvent* peek() = 0;
    virtual void pop() = 0;
};

}  // namespace eng
