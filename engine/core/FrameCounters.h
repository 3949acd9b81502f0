#pragma once
#include <cstdint>

namespace eng {

// Counts of the costs that must stay off the per-frame path: casts in a search for a component
// by type, walks up or down an object's hierarchy, and searches of every object by name or tag.
// Always counted (one increment each); the whole-game benchmark reads them per frame, so a change
// that brings them back shows there. Only the game thread counts.
struct FrameCounters {
    uint64_t casts = 0;
    uint64_t hierarchyWalks = 0;
    uint64_t nameSearches = 0;
};

inline FrameCounters g_frameCounters;
inline FrameCounters& frameCounters() { return g_frameCounters; }

}  // namespace eng
