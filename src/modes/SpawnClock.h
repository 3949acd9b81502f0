#pragma once
#include "engine/core/TimeSlack.h"
#include "src/play/PlayServices.h"

// The steady spawn clock of the modes that spawn on a frame timer: the controller's StartTime,
// CurrentTime, Duration (seconds at the normal speed, times the speed divider) and StartSpawn.
namespace spawnclock {

// How the interval's end is read: with the rounding slack of game time, or to the letter (the
// inverse mode's clock, kept so that its runs replay as they were played).
enum class Edge { withSlack, exact };

// One frame of the clock at `now`; true when a ring is due, and the interval starts over.
template <Edge edge, class L>
bool Due(L& lc, double now) {
    if (!play::CanTakeInput() || !lc.StartSpawn) {
        // Frozen: the part of the interval already elapsed stays counted.
        lc.StartTime = now - lc.CurrentTime;
        return false;
    }
    const double interval = double(lc.Duration) * play::SpeedDivider();
    const bool due = edge == Edge::withSlack ? eng::timeReached(lc.CurrentTime, interval) : lc.CurrentTime >= interval;
    if (!due) {
        lc.CurrentTime = now - lc.StartTime;
        return false;
    }
    lc.CurrentTime = 0;
    lc.StartTime = now;
    return true;
}

// Starts the clock at `now`, already past its interval: the first ring comes on the next frame.
template <class L>
void Start(L& lc, double now) {
    lc.CurrentTime = 3;
    lc.StartTime = now;
    lc.StartSpawn = true;
}

}  // namespace spawnclock
